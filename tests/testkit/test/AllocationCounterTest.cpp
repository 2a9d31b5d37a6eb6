#include <gtest/gtest.h>

#include <LinearMath/btAlignedAllocator.h>
#include <malloc.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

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

// Written through a volatile so the compiler cannot drop an allocation and its release as
// unused (clang does so for new/delete pairs at -O1 and up).
void* volatile g_block = nullptr;

template <class T>
T* Kept(T* p) {
  g_block = p;
  return static_cast<T*>(g_block);
}

// Each form must be seen once; its delete must free what it made (the sanitizer build
// checks the pairing).
TEST(AllocationCounter, SeesEveryFormOfOperatorNewOnce) {
  const std::pair<const char*, std::function<void()>> forms[] = {
      {"new", [] { delete Kept(new int(1)); }},
      {"new[]", [] { delete[] Kept(new int[4]); }},
      {"nothrow new", [] { delete Kept(new (std::nothrow) int(1)); }},
      {"nothrow new[]", [] { delete[] Kept(new (std::nothrow) int[4]); }},
      {"aligned new", [] { delete Kept(new Wide); }},
      {"aligned new[]", [] { delete[] Kept(new Wide[3]); }},
      {"aligned nothrow new", [] { delete Kept(new (std::nothrow) Wide); }},
  };
  for (const auto& [name, allocate] : forms) {
    AllocationCounter counter;
    allocate();
    EXPECT_EQ(counter.Count(), 1) << name;
  }
}

TEST(AllocationCounter, SeesEveryFormOfTheCHeapOnce) {
  const std::pair<const char*, std::function<void()>> forms[] = {
      {"malloc", [] { g_block = malloc(24); free(g_block); }},
      {"calloc", [] { g_block = calloc(3, 8); free(g_block); }},
      {"realloc of nothing", [] { g_block = realloc(nullptr, 24); free(g_block); }},
      {"aligned_alloc", [] { g_block = aligned_alloc(64, 128); free(g_block); }},
      {"memalign", [] { g_block = memalign(64, 100); free(g_block); }},
      {"valloc", [] { g_block = valloc(100); free(g_block); }},
      {"posix_memalign", [] {
         void* p = nullptr;
         ASSERT_EQ(posix_memalign(&p, 64, 100), 0);
         g_block = p;
         free(g_block);
       }},
  };
  for (const auto& [name, allocate] : forms) {
    AllocationCounter counter;
    allocate();
    EXPECT_EQ(counter.Count(), 1) << name;
  }
}

TEST(AllocationCounter, SeesAReallocThatGrowsAndNotAFree) {
  g_block = malloc(16);
  AllocationCounter counter;
  g_block = realloc(g_block, 1 << 20);  // too big to grow in place
  EXPECT_EQ(counter.Count(), 1);
  free(g_block);
  EXPECT_EQ(counter.Count(), 1);
}

// The C libraries allocate inside their own shared objects, out of sight of operator new:
// glibc (strdup, open_memstream) and Bullet, whose every shape, body and contact cache
// comes from its aligned allocator.
TEST(AllocationCounter, SeesAllocationsMadeInsideCLibraries) {
  {
    AllocationCounter counter;
    g_block = strdup("monster");
    free(g_block);
    EXPECT_EQ(counter.Count(), 1) << "strdup";
  }
  {
    AllocationCounter counter;
    g_block = btAlignedAlloc(200, 16);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(g_block) % 16, 0u);
    btAlignedFree(g_block);
    EXPECT_EQ(counter.Count(), 1) << "btAlignedAlloc";
  }
  {
    char* text = nullptr;
    size_t size = 0;
    AllocationCounter counter;
    FILE* f = open_memstream(&text, &size);
    for (int i = 0; i < 1000; ++i) fputs("a line of text that grows the buffer\n", f);
    fclose(f);
    free(text);
    EXPECT_GE(counter.Count(), 2) << "open_memstream";
  }
}

TEST(AllocationCounter, AlignedAllocationsHonourTheirAlignment) {
  Wide* w = new Wide[5];
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(w) % alignof(Wide), 0u);
  delete[] w;
}

TEST(AllocationCounter, OnlyTheAllThreadsCounterSeesAnotherThread) {
  // Starting and ending a thread allocate too (on both threads, and under the sanitizer
  // late into the new one), so the counters run only while the worker makes its two.
  std::atomic<int> step{0};
  auto await = [&step](int s) {
    while (step.load() != s) std::this_thread::yield();
  };
  std::thread worker([&] {
    step = 1;
    await(2);
    delete Kept(new int(2));
    g_block = malloc(40);  // a plain malloc, as a C library's worker thread makes
    free(g_block);
    step = 3;
    await(4);
  });
  await(1);
  AllocationCounter mine;
  AllocationCounter all(AllocationCounter::Threads::All);
  step = 2;
  await(3);
  const long long mineSeen = mine.Count(), allSeen = all.Count();
  step = 4;
  worker.join();
  EXPECT_EQ(mineSeen, 0);
  EXPECT_EQ(allSeen, 2);
}

TEST(AllocationCounter, CountsOnlyFromItsConstruction) {
  delete Kept(new int(3));
  AllocationCounter counter;
  EXPECT_EQ(counter.Count(), 0);
}

}  // namespace

// Leaving the GL driver out must not leave out anything else: our own allocations and those
// of other C libraries still count.
TEST(AllocationCounter, LeavingOutTheGraphicsDriverStillCountsEveryoneElse) {
  if (!AllocationCounter::IgnoreGraphicsDriver()) GTEST_SKIP() << "callers cannot be told apart in this build";
  AllocationCounter counter;
  delete Kept(new int(1));
  g_block = strdup("text");
  free(g_block);
  EXPECT_EQ(counter.Count(), 2);
}
