/*
 * Checks how work travels between worker threads and the main thread. Tasks run on workers, while
 * their completions and any exception they threw wait until the main thread calls PumpCompletions;
 * MainThread::Post does the same for single calls, which Pump runs in order. The queues belong to
 * the whole process, so each test pumps what it queued before it ends.
 */
#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/MainThread.h>
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

#include "TempDataFolder.h"

using namespace engine;
using engine::testing::LogRecorder;

TEST(BackgroundTasks, CompletionsRunOnTheMainThreadOnlyWhenPumped) {
  const auto mainThread = std::this_thread::get_id();
  std::atomic<int> workDone{0};
  // Needs no lock, because only completions touch it and they run on the pumping thread.
  std::vector<int> completed;
  std::atomic<bool> offMainThread{true};
  for (int i = 0; i < 20; ++i) {
    BackgroundTasks::Run(
        [&, i] {
          if (std::this_thread::get_id() == mainThread) offMainThread = false;
          workDone += i;
        },
        [&, i] {
          EXPECT_EQ(std::this_thread::get_id(), mainThread);
          completed.push_back(i);
        });
  }
  BackgroundTasks::WaitIdle();
  // 0 + 1 + ... + 19 = 190, so every task ran exactly once.
  EXPECT_EQ(workDone, 190);
  EXPECT_TRUE(offMainThread);
  EXPECT_TRUE(completed.empty());

  EXPECT_EQ(BackgroundTasks::PumpCompletions(), 20u);
  EXPECT_EQ(completed.size(), 20u);
  EXPECT_EQ(BackgroundTasks::PumpCompletions(), 0u);
}

TEST(BackgroundTasks, AFailingTaskIsLoggedOnTheMainThreadAndStillCompletes) {
  LogRecorder log;
  bool completed = false;
  BackgroundTasks::Run([] { throw std::runtime_error("disk gone"); }, [&] { completed = true; });
  BackgroundTasks::WaitIdle();
  EXPECT_TRUE(log.entries.empty());  // nothing reaches game-side listeners from a worker

  BackgroundTasks::PumpCompletions();
  EXPECT_TRUE(completed);
  ASSERT_EQ(log.Count(LogType::Exception), 1);
  EXPECT_NE(log.entries[0].text.find("disk gone"), std::string::npos);
}

TEST(MainThread, PostedCallsRunInOrderAndOnePumpRunsOnlyWhatWasQueuedBeforeIt) {
  std::vector<int> order;
  std::thread poster([&] {
    for (int i = 0; i < 3; ++i) MainThread::Post([&order, i] { order.push_back(i); });
  });
  // Joining first fixes the order: 0, 1 and 2 are queued before the main thread posts its own
  // call.
  poster.join();
  MainThread::Post([&] {
    order.push_back(3);
    MainThread::Post([&] { order.push_back(4); });  // re-posting must not stall this pump
  });
  // Four calls were waiting when this pump began; the one posted from inside the fourth is left
  // for the next pump.
  EXPECT_EQ(MainThread::Pump(), 4u);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
  EXPECT_EQ(MainThread::Pump(), 1u);
  EXPECT_EQ(order.back(), 4);
}

TEST(MainThread, AThrowingCallDoesNotDropTheOthers) {
  LogRecorder log;
  int ran = 0;
  MainThread::Post([] { throw std::logic_error("bad handler"); });
  MainThread::Post([&] { ++ran; });
  MainThread::Pump();
  EXPECT_EQ(ran, 1);
  EXPECT_EQ(log.Count(LogType::Exception), 1);
}
