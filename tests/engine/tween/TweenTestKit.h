#pragma once
// Shared helpers for the tween tests: a private manager driven at a fixed step,
// getter/setter pairs over plain variables, and a recorder of fired callbacks.
#include <engine/tween/TweenManager.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine::testing {

template <class T>
auto Get(T& v) {
  return [&v] { return v; };
}
template <class T>
auto Set(T& v) {
  return [&v](T x) { v = x; };
}

/// Fired callbacks, in order, as short names.
struct Recorder {
  std::vector<std::string> events;
  TweenCallback Note(const char* name) {
    return [this, name] { events.emplace_back(name); };
  }
};

class TweenTest : public ::testing::Test {
 protected:
  /// Advances both clocks by `seconds` in steps of `dt` (binary fractions keep times exact).
  void Run(float seconds, float dt = 0.125f) {
    for (float t = 0; t < seconds - 1e-6f; t += dt) tweens.Update(dt, dt);
  }

  TweenManager tweens;
  Recorder recorder;
};

}  // namespace engine::testing
