#pragma once
// Hands this frame's touches to the interface's pointer input, right after the input
// phase has settled them, so buttons and the joystick hear the same fingers (and, on the
// desktop, the mouse's touch 0) as the game does. Every run installs one, headless too,
// so the autoplay bot's injected taps press buttons.
namespace engine {
class World;
}

namespace app {

class PointerBridge {
 public:
  explicit PointerBridge(engine::World& world);
  ~PointerBridge();
  PointerBridge(const PointerBridge&) = delete;
  PointerBridge& operator=(const PointerBridge&) = delete;

 private:
  engine::World& _world;
  int _hook;
};

}  // namespace app
