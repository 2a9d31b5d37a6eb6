#pragma once
// Counts heap allocations (malloc, calloc, realloc, the aligned forms and every operator new,
// which reach malloc), made by our code or by any C library (Bullet, OpenAL, the GL driver),
// so a test or a benchmark can show that a steady-state frame leaves the heap alone.
//
// The counting allocator lives in the target glorm_alloc_counter, not in glorm_testkit: a
// binary that does not link it keeps the C library's allocator untouched. Under
// AddressSanitizer the count comes from the sanitizer's allocation hook instead.
namespace testkit {

class AllocationCounter {
 public:
  /// Whose allocations count: the constructing thread's only, or every thread's.
  enum class Threads { This, All };

  /// Starts counting at once.
  explicit AllocationCounter(Threads threads = Threads::This);

  /// Allocations seen since construction.
  long long Count() const;

  /// From now on, leaves out allocations made directly by the GL driver's libraries (Mesa's
  /// software rasteriser allocates inside draw calls; that is not our code's doing). Call it
  /// once the driver is loaded, i.e. after a GL device opened. False where callers cannot be
  /// told apart (under a sanitizer): a test should then skip rather than count the driver.
  static bool IgnoreGraphicsDriver();

 private:
  long long Now() const;

  Threads _threads;
  long long _start = 0;
};

}  // namespace testkit
