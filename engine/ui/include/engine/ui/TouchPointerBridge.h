#pragma once
// Hands each frame's touches to the interface's pointer input once the input phase has
// settled them, so buttons and the joystick hear the same fingers as the game does (on the
// desktop the mouse's touch 0 too, and the autoplay bot's injected taps). Whoever runs the
// frame loop installs one for the life of the world.
namespace engine {

class World;

class TouchPointerBridge {
 public:
  explicit TouchPointerBridge(World& world);
  ~TouchPointerBridge();
  TouchPointerBridge(const TouchPointerBridge&) = delete;
  TouchPointerBridge& operator=(const TouchPointerBridge&) = delete;

 private:
  World& _world;
  int _hook;
};

}  // namespace engine
