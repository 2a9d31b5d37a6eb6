#pragma once
// Hands each frame's touches to the interface's pointer input once the input phase has
// settled them, so injected taps press buttons. The app's frame loop has its own; the
// autoplay runs and tests that play without the app install this one.
namespace engine {
class World;
}

namespace game {

class TouchPointerBridge {
 public:
  explicit TouchPointerBridge(engine::World& world);
  ~TouchPointerBridge();
  TouchPointerBridge(const TouchPointerBridge&) = delete;
  TouchPointerBridge& operator=(const TouchPointerBridge&) = delete;

 private:
  engine::World& _world;
  int _hook;
};

}  // namespace game
