#include <engine/core/Event.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using engine::Event;

namespace {

struct Listener {
  std::vector<std::string>* log;
  std::string name;
  Event<int>* ev = nullptr;
  Listener* victim = nullptr;
  void On(int v) { log->push_back(name + std::to_string(v)); }
  void OnAndUnsubscribeOther(int v) {
    log->push_back(name + std::to_string(v));
    ev->Unsubscribe(victim, &Listener::On);
  }
  void OnAndSubscribeOther(int v) {
    log->push_back(name + std::to_string(v));
    ev->Subscribe(victim, &Listener::On);
  }
};

}  // namespace

TEST(Event, RaisesInSubscriptionOrderAndOnlyWithSubscribers) {
  std::vector<std::string> log;
  Event<int> ev;
  ev.Raise(1);  // nobody listens: nothing happens
  Listener a{&log, "a"}, b{&log, "b"};
  ev.Subscribe(&a, &Listener::On);
  ev.Subscribe(&b, &Listener::On);
  ev.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

TEST(Event, EnablePairsLeaveExactlyOneSubscription) {
  std::vector<std::string> log;
  Event<int> ev;
  Listener a{&log, "a"};
  for (int i = 0; i < 3; ++i) ev.Subscribe(&a, &Listener::On);  // enabled three times
  EXPECT_EQ(ev.SubscriberCount(), 1);
  ev.Unsubscribe(&a, &Listener::On);
  ev.Unsubscribe(&a, &Listener::On);  // unbalanced disable is harmless
  EXPECT_FALSE(ev.HasSubscribers());
  Listener b{&log, "b"};
  ev.Subscribe(&a, &Listener::On);
  ev.Subscribe(&b, &Listener::On);
  ev.Unsubscribe(&b, &Listener::On);  // same method, other object: only b goes
  ev.Raise(1);
  EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST(Event, ChangesDuringARaiseAreSafe) {
  std::vector<std::string> log;
  Event<int> ev;
  Listener late{&log, "late"};
  Listener victim{&log, "victim"};
  Listener adder{&log, "adder", &ev, &late};
  Listener remover{&log, "remover", &ev, &victim};
  ev.Subscribe(&adder, &Listener::OnAndSubscribeOther);
  ev.Subscribe(&remover, &Listener::OnAndUnsubscribeOther);
  ev.Subscribe(&victim, &Listener::On);
  ev.Raise(1);
  // The newcomer waits for the next raise; the removed one is skipped at once.
  EXPECT_EQ(log, (std::vector<std::string>{"adder1", "remover1"}));
  log.clear();
  ev.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"adder2", "remover2", "late2"}));
}

TEST(Event, LambdaTokensUnsubscribeEvenFromInsideTheirOwnCall) {
  Event<> ev;
  int calls = 0;
  engine::EventToken self;
  self = ev.Subscribe([&] {
    ++calls;
    ev.Unsubscribe(self);
  });
  ev.Raise();
  ev.Raise();
  EXPECT_EQ(calls, 1);
}
