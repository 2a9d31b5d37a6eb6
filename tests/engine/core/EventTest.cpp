/*
 * Checks how events deliver calls and how subscriptions end, with listeners that write a name and
 * the raised value to a shared log. A plain Subscribe is ended by naming the same object and
 * method or by its token, while a Connection owns its subscription and ends it when destroyed,
 * reassigned or disconnected. Several tests change the subscriptions in the middle of a raise, or
 * destroy the event before its connections. Static assertions pin down at compile time who may
 * raise and that connections can be moved but not copied.
 */
#include <engine/core/Event.h>
#include <gtest/gtest.h>

#include <memory>
#include <type_traits>
#include <string>
#include <vector>

#include "testkit/TestEvent.h"

using engine::Connection;
using testkit::TestEvent;

namespace {

// Listeners share one log, so it also shows the order between them. `ev` and `victim` are needed
// only by the two methods that change subscriptions during a call.
struct Listener {
  std::vector<std::string>* log;
  std::string name;
  TestEvent<int>* ev = nullptr;
  Listener* victim = nullptr;
  void On(int v) { log->push_back(name + std::to_string(v)); }
  // Removes the victim's `On`, so the victim must have been subscribed with that method for this
  // to have an effect.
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

// The raise of 1 comes before any subscription and is not kept for later: the log starts with
// "a2".
TEST(Event, RaisesInSubscriptionOrderAndOnlyWithSubscribers) {
  std::vector<std::string> log;
  TestEvent<int> ev;
  ev.Raise(1);  // nobody listens: nothing happens
  Listener a{&log, "a"}, b{&log, "b"};
  ev.Subscribe(&a, &Listener::On);
  ev.Subscribe(&b, &Listener::On);
  ev.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"a2", "b2"}));
}

TEST(Event, EnablePairsLeaveExactlyOneSubscription) {
  std::vector<std::string> log;
  TestEvent<int> ev;
  Listener a{&log, "a"};
  // The same object and method are merged into one subscription, so a single Unsubscribe is enough
  // to end it.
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
  TestEvent<int> ev;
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
  // The adder subscribes `late` again, which is merged with the first time and still gives one
  // "late2". The remover unsubscribes a victim that has already gone, which does nothing.
  ev.Raise(2);
  EXPECT_EQ(log, (std::vector<std::string>{"adder2", "remover2", "late2"}));
}

TEST(Event, LambdaTokensUnsubscribeEvenFromInsideTheirOwnCall) {
  TestEvent<> ev;
  int calls = 0;
  engine::EventToken self;
  // The token is assigned only after Subscribe returns. The lambda captures it by reference, so it
  // sees the real token by the time of the first raise.
  self = ev.Subscribe([&] {
    ++calls;
    ev.Unsubscribe(self);
  });
  ev.Raise();
  ev.Raise();
  EXPECT_EQ(calls, 1);
}

namespace {

// An owner that raises its event and one that only subscribes to it.
class Hub {
 public:
  // The first template argument names the owner, the class that may call Raise.
  engine::Event<Hub, int> Changed;
  void Change(int v) { Changed.Raise(v); }
};

// Access is checked as part of the constraint, so an inaccessible Raise makes the concept false
// instead of breaking the build.
template <class E>
concept Raisable = requires(E& e) { e.Raise(1); };

}  // namespace

static_assert(!Raisable<engine::Event<Hub, int>>, "only the owner raises");
static_assert(!Raisable<engine::EventSink<int>>, "a sink cannot raise");
static_assert(Raisable<TestEvent<int>>, "the test event stands in for any owner");
// A copy would leave two owners of one subscription. The noexcept move lets a vector relocate its
// connections when it grows.
static_assert(!std::is_copy_constructible_v<Connection> && std::is_nothrow_move_constructible_v<Connection>);

TEST(Event, TheOwnerRaisesAndSubscribersSeeItThroughTheSink) {
  Hub hub;
  std::vector<std::string> log;
  Listener a{&log, "a"};
  engine::EventSink<int>& sink = hub.Changed;
  sink.Subscribe(&a, &Listener::On);
  hub.Change(4);
  EXPECT_EQ(log, (std::vector<std::string>{"a4"}));
}

TEST(Event, AConnectionEndsItsOwnSubscriptionOnly) {
  std::vector<std::string> log;
  TestEvent<int> ev;
  Listener a{&log, "a"};
  {
    // The inner block ends this connection, so the raise of 2 finds nobody and "a2" is missing
    // from the log.
    Connection c = ev.Connect(&a, &Listener::On);
    ev.Subscribe(&a, &Listener::On);    // a separate subscription, not merged into c
    ev.Unsubscribe(&a, &Listener::On);  // ends that one; c stays
    EXPECT_TRUE(c);
    ev.Raise(1);
  }
  ev.Raise(2);
  Connection lambda = ev.Connect([&](int v) { log.push_back("l" + std::to_string(v)); });
  ev.Raise(3);
  lambda.Disconnect();
  EXPECT_FALSE(lambda);
  lambda.Disconnect();  // twice is harmless
  ev.Raise(4);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "l3"}));
  EXPECT_FALSE(ev.HasSubscribers());
}

TEST(Event, AMovedConnectionKeepsOneSubscriptionAndAReassignedOneEndsTheOld) {
  std::vector<std::string> log;
  TestEvent<int> ev;
  Listener a{&log, "a"}, b{&log, "b"};
  Connection first = ev.Connect(&a, &Listener::On);
  Connection moved = std::move(first);
  EXPECT_FALSE(first);
  first.Disconnect();  // the moved-from connection no longer owns anything
  ev.Raise(1);
  // Assigning over a live connection must first let go of what it held, or `a` would also log
  // "a2".
  moved = ev.Connect(&b, &Listener::On);  // ends a's subscription
  ev.Raise(2);
  std::vector<Connection> kept;
  kept.push_back(std::move(moved));
  // Growing the capacity moves the element and destroys the old one, which must not end the
  // subscription. "b3" shows that it didn't.
  kept.reserve(10);  // relocating the connections keeps them
  ev.Raise(3);
  kept.clear();
  ev.Raise(4);
  EXPECT_EQ(log, (std::vector<std::string>{"a1", "b2", "b3"}));
}

TEST(Event, AConnectionOutlivesItsEventSafely) {
  std::vector<std::string> log;
  Listener a{&log, "a"};
  auto ev = std::make_unique<TestEvent<int>>();
  Connection member = ev->Connect(&a, &Listener::On);
  Connection lambda = ev->Connect([](int) {});
  // Moved before the event dies, so the event's end must reach the connection where it is now, not
  // where it was made.
  Connection other = std::move(lambda);
  ev->Raise(1);
  ev.reset();  // e.g. the owning component was destroyed first
  EXPECT_FALSE(member);
  EXPECT_FALSE(other);
  member.Disconnect();
  other = Connection();  // and the rest end at scope exit, touching nothing
  EXPECT_EQ(log, (std::vector<std::string>{"a1"}));
}

TEST(Event, ConnectionsEndedDuringARaiseAreSkippedAtOnce) {
  TestEvent<> ev;
  std::vector<std::string> log;
  // Declared before the first lambda so that it can be captured by reference, and filled in before
  // the raise.
  Connection second;
  Connection self = ev.Connect([&] {
    log.push_back("first");
    self.Disconnect();  // ends itself from inside its own call
    second.Disconnect();
  });
  second = ev.Connect([&] { log.push_back("second"); });
  ev.Raise();
  ev.Raise();
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
}
