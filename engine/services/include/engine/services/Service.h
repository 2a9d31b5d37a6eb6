#pragma once
// What every stand-in service shares: it is moved on by the frame loop, never by a thread
// of its own, so tests decide exactly when time passes.
namespace engine {

class Service {
 public:
  virtual ~Service() = default;
  /// Advances timers and delivers finished work; `dt` in seconds of real (unscaled) time.
  virtual void Update(double dt) { (void)dt; }
};

}  // namespace engine
