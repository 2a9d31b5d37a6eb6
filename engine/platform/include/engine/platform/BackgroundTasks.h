#pragma once
// Work that must not block a frame (downloads, uploads, file copies) runs on a
// small worker pool; its completion comes back to the main thread.
#include <cstddef>
#include <functional>

namespace engine {

class BackgroundTasks {
 public:
  /// Runs `work` on a worker; `onMainThreadDone` runs at a later PumpCompletions().
  /// If `work` throws, the exception is logged on the main thread and the completion
  /// still runs, so a waiting routine always resumes: record the outcome in `work`.
  static void Run(std::function<void()> work, std::function<void()> onMainThreadDone = {});
  /// Runs queued completions and MainThread::Post calls; the frame loop calls it once per frame.
  static std::size_t PumpCompletions();
  /// Blocks until no work is queued or running (completions may still wait for a pump).
  static void WaitIdle();
  /// Worker count, fixed when the first task starts.
  static int WorkerCount();
};

}  // namespace engine
