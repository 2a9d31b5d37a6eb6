#pragma once
// The queue of calls that must run on the main thread (game logic has no locks).
#include <cstddef>
#include <functional>

namespace engine {

class MainThread {
 public:
  /// Queues `fn` from any thread; it runs at the next Pump(), in posting order.
  static void Post(std::function<void()> fn);
  /// Runs the calls queued before this call (the frame loop calls it once per frame);
  /// calls posted while pumping wait for the next pump, so a call that re-posts itself
  /// cannot stall a frame. An exception from a call is logged and the rest still run.
  /// Returns how many calls ran.
  static std::size_t Pump();
  static std::size_t PendingCount();
};

}  // namespace engine
