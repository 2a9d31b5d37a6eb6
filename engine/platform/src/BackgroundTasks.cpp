#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/Log.h>
#include <engine/platform/MainThread.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace engine {
namespace {

struct Task {
  std::function<void()> work;
  std::function<void()> done;
};

// Few threads: the tasks wait on disk and network, and the phone has cores to spare for rendering.
class Pool {
 public:
  Pool() {
    // Workers post into the main-thread queue until they are joined, so that queue
    // must be built first and therefore be destroyed after the pool.
    MainThread::PendingCount();
    int hw = static_cast<int>(std::thread::hardware_concurrency());
    int n = std::clamp(hw / 2, 1, 4);
    for (int i = 0; i < n; ++i) _threads.emplace_back([this] { Loop(); });
  }

  ~Pool() {
    {
      std::lock_guard lock(_mutex);
      _stopping = true;
    }
    _wake.notify_all();
    for (auto& t : _threads) t.join();
  }

  void Push(Task task) {
    {
      std::lock_guard lock(_mutex);
      _tasks.push_back(std::move(task));
      ++_busy;
    }
    _wake.notify_one();
  }

  void WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _busy == 0; });
  }

  int Size() const { return static_cast<int>(_threads.size()); }

 private:
  void Loop() {
    for (;;) {
      Task task;
      {
        std::unique_lock lock(_mutex);
        _wake.wait(lock, [this] { return _stopping || !_tasks.empty(); });
        if (_tasks.empty()) return;  // stopping, and nothing left to finish
        task = std::move(_tasks.front());
        _tasks.pop_front();
      }
      std::string failure;
      try {
        if (task.work) task.work();
      } catch (const std::exception& e) {
        failure = e.what();
        if (failure.empty()) failure = "exception";
      } catch (...) {
        failure = "non-standard exception";
      }
      // Logging happens on the main thread too: log listeners are game code.
      MainThread::Post([failure = std::move(failure), done = std::move(task.done)] {
        if (!failure.empty()) Log::Exception("Background task failed: " + failure);
        if (done) done();
      });
      {
        std::lock_guard lock(_mutex);
        --_busy;
        if (_busy == 0) _idle.notify_all();
      }
    }
  }

  std::mutex _mutex;
  std::condition_variable _wake, _idle;
  std::deque<Task> _tasks;
  std::vector<std::thread> _threads;
  int _busy = 0;
  bool _stopping = false;
};

Pool& P() {
  static Pool pool;
  return pool;
}

}  // namespace

void BackgroundTasks::Run(std::function<void()> work, std::function<void()> onMainThreadDone) {
  P().Push({std::move(work), std::move(onMainThreadDone)});
}

std::size_t BackgroundTasks::PumpCompletions() { return MainThread::Pump(); }

void BackgroundTasks::WaitIdle() { P().WaitIdle(); }

int BackgroundTasks::WorkerCount() { return P().Size(); }

}  // namespace engine
