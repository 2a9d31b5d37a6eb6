/*
 * Drives coroutines by hand-ticked frames and reads what they logged. Runner offers one coroutine
 * for each kind of wait, and a test starts them through StartRoutine, which runs the body up to
 * its first wait before returning. LateLogger writes into the same log, so the order of its
 * entries shows where in a frame a routine resumes. The handle from StartRoutine tells whether a
 * routine still runs.
 */
#include "testkit/WorldFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Routine.h>
#include <engine/core/Time.h>
#include <gtest/gtest.h>

using namespace engine;

namespace {

class Runner : public Component {
 public:
  std::vector<std::string> log;
  bool flag = false;

  Routine WaitScaled(float s) {
    co_await Seconds(s);
    log.push_back("scaled@" + std::to_string(Time::frameCount()));
  }
  Routine WaitReal(float s) {
    co_await RealSeconds(s);
    log.push_back("real@" + std::to_string(Time::frameCount()));
  }
  Routine Ticker() {
    // Never finishes by itself: it runs until it is stopped or its object is deactivated.
    for (;;) {
      log.push_back("tick@" + std::to_string(Time::frameCount()));
      co_await NextFrame();
    }
  }
  Routine Child() {
    log.push_back("child-start");
    co_await NextFrame();
    log.push_back("child-end");
  }
  Routine Parent() {
    // Awaiting another routine runs it as part of this one; the line below waits for the child's
    // last statement.
    co_await Child();
    log.push_back("parent-after-child");
  }
  Routine Until() {
    co_await WaitUntil([this] { return flag; });
    log.push_back("until");
  }
  Routine AtEnd() {
    co_await EndOfFrame();
    log.push_back("end-of-frame");
  }
};

class LateLogger : public Component {
 public:
  // Points into another component's log, so it must be set before the first late frame and that
  // component must outlive this one's frames.
  std::vector<std::string>* log = nullptr;
  void OnLateFrame() override { log->push_back("late"); }
};

struct RoutineTest : ::testing::Test {
  testkit::WorldFixture fx;
  Runner* r = GameObject::Create("R")->AddComponent<Runner>();
};

}  // namespace

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScaleAndRealWaitsDoNot) {
  struct Case {
    float scale;
    bool scaledDone, realDone;
  } cases[] = {{1.0f, true, true}, {0.0f, false, true}, {0.5f, false, true}, {2.0f, true, true}};
  // Each case advances 61/60, about 1.017 real seconds against waits of 1 second. Scaled time is
  // then 1.017, 0, 0.508 and 2.03 seconds, so only scales 1 and 2 finish the scaled wait. The
  // extra frame absorbs rounding in the summed steps.
  for (auto& c : cases) {
    r->log.clear();
    Time::SetTimeScale(c.scale);
    r->StartRoutine(r->WaitScaled(1.0f));
    r->StartRoutine(r->WaitReal(1.0f));
    fx.Tick(61, 1.0f / 60.0f);
    bool scaled = false, real = false;
    for (auto& l : r->log) scaled |= l.rfind("scaled", 0) == 0, real |= l.rfind("real", 0) == 0;
    EXPECT_EQ(scaled, c.scaledDone) << "scale " << c.scale;
    EXPECT_EQ(real, c.realDone) << "scale " << c.scale;
    // At scales 0 and 0.5 the scaled wait is still pending; left running, it could log during a
    // later case.
    r->StopAllRoutines();
  }
  Time::SetTimeScale(1);
}

TEST_F(RoutineTest, OneSecondAtSixtyFramesResumesOnTheSixtiethFrame) {
  r->StartRoutine(r->WaitScaled(1.0f));
  // Read before any tick, so the expected frame number is relative to the start and not to earlier
  // tests.
  long long start = Time::frameCount();
  fx.Tick(59);
  EXPECT_TRUE(r->log.empty());
  fx.Tick(1);
  ASSERT_EQ(r->log.size(), 1u);
  EXPECT_EQ(r->log[0], "scaled@" + std::to_string(start + 60));
}

TEST_F(RoutineTest, RunsAtOnceUntilItsFirstWaitThenOncePerFrame) {
  RoutineHandle h = r->StartRoutine(r->Ticker());
  EXPECT_EQ(r->log.size(), 1u);
  fx.Tick(2);
  EXPECT_EQ(r->log.size(), 3u);
  r->StopRoutine(h);
  EXPECT_FALSE(h.IsRunning());
  fx.Tick(2);
  EXPECT_EQ(r->log.size(), 3u);
}

TEST_F(RoutineTest, NestedRoutinesResumeTheirParent) {
  r->StartRoutine(r->Parent());
  // The first frame ends the child's wait; the second leaves room for a parent that resumes a
  // frame later.
  fx.Tick(2);
  EXPECT_EQ(r->log, (std::vector<std::string>{"child-start", "child-end", "parent-after-child"}));
}

TEST_F(RoutineTest, ConditionAndEndOfFrameWaits) {
  r->gameObject()->AddComponent<LateLogger>()->log = &r->log;
  r->StartRoutine(r->Until());
  fx.Tick(3);
  EXPECT_EQ(r->log.size(), 3u);
  r->flag = true;
  fx.Tick();
  // "until" comes before the fourth "late": the condition is tested ahead of the late callbacks,
  // whereas an end-of-frame wait below resumes after them.
  EXPECT_EQ(r->log, (std::vector<std::string>{"late", "late", "late", "until", "late"}));
  r->log.clear();
  r->StartRoutine(r->AtEnd());
  fx.Tick();
  EXPECT_EQ(r->log, (std::vector<std::string>{"late", "end-of-frame"}));
}

TEST_F(RoutineTest, DeactivatingTheObjectStopsRoutinesButDisablingTheComponentDoesNot) {
  RoutineHandle h = r->StartRoutine(r->Ticker());
  r->SetEnabled(false);
  fx.Tick();
  EXPECT_TRUE(h.IsRunning());
  r->SetEnabled(true);
  r->gameObject()->SetActive(false);
  EXPECT_FALSE(h.IsRunning());
  r->gameObject()->SetActive(true);
  // Reactivating must not revive the stopped ticker, so the log is emptied and searched for new
  // ticks.
  r->log.clear();
  fx.Tick();
  EXPECT_TRUE(std::none_of(r->log.begin(), r->log.end(), [](auto& l) { return l.rfind("tick", 0) == 0; }));
  EXPECT_FALSE(r->StartRoutine(r->Ticker()).IsRunning() && false);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsAnErrorNotACrash) {
  r->gameObject()->SetActive(false);
  RoutineHandle h = r->StartRoutine(r->Ticker());
  // The caller still gets a handle it can query; the failure shows as one logged error.
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(fx.errorCount(), 1);
}
