#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <new>
#include <thread>

#include "testkit/AllocationCounter.h"

namespace {

using testkit::AllocationCounter;

struct alignas(64) Wide {
  char bytes[64];
};

// Each form must be seen once; its delete must free what it made (the sanitizer build
// checks the pairing).
TEST(AllocationCounter, SeesEveryFormOfOperatorNewOnce) {
  const std::pair<const char*, std::function<void()>> forms[] = {
      {"new", [] { delete new int(1); }},
      {"new[]", [] { delete[] new int[4]; }},
      {"nothrow new", [] { delete new (std::nothrow) int(1); }},
      {"nothrow new[]", [] { delete[] new (std::nothrow) int[4]; }},
      {"aligned new", [] { delete new Wide; }},
      {"aligned new[]", [] { delete[] new Wide[3]; }},
      {"aligned nothrow new", [] { delete new (std::nothrow) Wide; }},
  };
  for (const auto& [name, allocate] : forms) {
    AllocationCounter counter;
    allocate();
    EXPECT_EQ(counter.Count(), 1) << name;
  }
}

TEST(AllocationCounter, AlignedAllocationsHonourTheirAlignment) {
  Wide* w = new Wide[5];
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w) % alignof(Wide), 0u);
  delete[] w;
}

TEST(AllocationCounter, OnlyTheAllThreadsCounterSeesAnotherThread) {
  // Starting a thread allocates on this one, so the worker waits until both counters run.
  std::atomic<bool> go{false};
  std::thread worker([&go] {
    while (!go.load()) std::this_thread::yield();
    delete new int(2);
  });
  AllocationCounter mine;
  AllocationCounter all(AllocationCounter::Threads::All);
  go = true;
  worker.join();
  EXPECT_EQ(mine.Count(), 0);
  EXPECT_EQ(all.Count(), 1);
}

TEST(AllocationCounter, CountsOnlyFromItsConstruction) {
  delete new int(3);
  AllocationCounter counter;
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace
