/*
 * Replays the frame's touches as UI pointer events, with the finger id as pointer id, so several
 * fingers stay separate pointers. The work happens in a world hook that lives as long as the
 * bridge.
 */
#include <game/autoplay/TouchPointerBridge.h>

#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/ui/UIInput.h>

namespace game {

TouchPointerBridge::TouchPointerBridge(engine::World& world) : _world(world) {
  // After the input system's own hook in the same phase, so the touches are this frame's.
  _hook = _world.AddHook(
      engine::FramePhase::Input,
      [] {
        using engine::TouchPhase;
        for (int i = 0; i < engine::Input::touchCount(); ++i) {
          const engine::Touch t = engine::Input::GetTouch(i);
          switch (t.phase) {
            case TouchPhase::Began: engine::UIInput::PointerDown(t.fingerId, t.position); break;
            case TouchPhase::Moved: engine::UIInput::PointerMove(t.fingerId, t.position); break;
            case TouchPhase::Ended: engine::UIInput::PointerUp(t.fingerId, t.position); break;
            case TouchPhase::Canceled: engine::UIInput::PointerCancel(t.fingerId); break;
            // A resting finger has neither moved nor changed state, so there is nothing to pass
            // on.
            case TouchPhase::Stationary: break;
          }
        }
      },
      50);
}

// Uses the stored world reference, so the world must outlive the bridge.
TouchPointerBridge::~TouchPointerBridge() { _world.RemoveHook(_hook); }

}  // namespace game
