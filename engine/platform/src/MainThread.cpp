/*
 * Collects calls from any thread and runs them, in the order posted, on the thread that calls
 * Pump.
 */
#include <engine/platform/Log.h>
#include <engine/platform/MainThread.h>

#include <exception>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
namespace {

struct Queue {
  std::mutex mutex;
  std::vector<std::function<void()>> calls;
};

Queue& Q() {
  static Queue q;
  return q;
}

}  // namespace

void MainThread::Post(std::function<void()> fn) {
  // Calling an empty std::function would throw in Pump.
  if (!fn) return;
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  q.calls.push_back(std::move(fn));
}

std::size_t MainThread::Pump() {
  std::vector<std::function<void()>> batch;
  {
    Queue& q = Q();
    std::lock_guard lock(q.mutex);
    // The calls run outside the lock, so they may post again; those wait for the next Pump. The
    // count returned includes calls that threw.
    batch.swap(q.calls);
  }
  for (auto& fn : batch) {
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Exception(std::string("Main-thread call failed: ") + e.what());
    } catch (...) {
      Log::Exception("Main-thread call failed with a non-standard exception");
    }
  }
  return batch.size();
}

std::size_t MainThread::PendingCount() {
  Queue& q = Q();
  std::lock_guard lock(q.mutex);
  return q.calls.size();
}

}  // namespace engine
