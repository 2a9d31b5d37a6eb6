/*
 * Forwards this frame's touches to UIInput from a hook in the input phase, using the finger id as
 * pointer id, for as long as the bridge object lives.
 */
#include <engine/ui/TouchPointerBridge.h>

#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/ui/UIInput.h>

namespace engine {

namespace {
// After the input system's own hook in the same phase, so the touches are this frame's.
constexpr int kAfterInputSystem = 50;
}  // namespace

TouchPointerBridge::TouchPointerBridge(World& world) : _world(world) {
  _hook = _world.AddHook(
      FramePhase::Input,
      [] {
        for (int i = 0; i < Input::touchCount(); ++i) {
          const Touch t = Input::GetTouch(i);
          switch (t.phase) {
            case TouchPhase::Began: UIInput::PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: UIInput::PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Ended: UIInput::PointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: UIInput::PointerCancel(t.fingerId); break;
            // A resting finger sends nothing; its pointer stays pressed.
            case TouchPhase::Stationary: break;
          }
        }
      },
      kAfterInputSystem);
}

// The world must outlive the bridge, as the hook is removed through the stored reference.
TouchPointerBridge::~TouchPointerBridge() { _world.RemoveHook(_hook); }

}  // namespace engine
