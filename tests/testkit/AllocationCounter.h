#pragma once
// Counts calls to the global operator new, so a test or a benchmark can show that a
// steady-state frame leaves the heap alone.
//
// The counting operator new/delete live in the target glorm_alloc_counter, not in
// glorm_testkit: a binary that does not link it keeps the library's allocator. Only
// operator new is seen; code that calls malloc itself (drivers, Bullet, OpenAL) is not.
namespace testkit {

class AllocationCounter {
 public:
  /// Whose allocations count: the constructing thread's only, or every thread's.
  enum class Threads { This, All };

  /// Starts counting at once.
  explicit AllocationCounter(Threads threads = Threads::This);

  /// Allocations seen since construction.
  long long Count() const;

 private:
  long long Now() const;

  Threads _threads;
  long long _start = 0;
};

}  // namespace testkit
