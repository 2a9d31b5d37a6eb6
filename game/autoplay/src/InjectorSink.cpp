#include <game/autoplay/TouchAction.h>

#include <engine/core/World.h>
#include <engine/input/InputInjector.h>
#include <game/levels/SceneLoader.h>

namespace game {

void InjectorSink::Apply(const TouchAction& a) {
  // Finger numbers of the bot are its own source ids; the game sees its small fingerId.
  switch (a.kind) {
    case TouchAction::Kind::Press: engine::InputInjector::PressTouch(a.finger, a.position); break;
    case TouchAction::Kind::Move: engine::InputInjector::MoveTouch(a.finger, a.position); break;
    case TouchAction::Kind::Release: engine::InputInjector::ReleaseTouch(a.finger, a.position); break;
    case TouchAction::Kind::NextLevel:
      if (SceneLoader* loader = engine::FindObjectOfType<SceneLoader>()) loader->LoadNextLevel();
      break;
  }
}

}  // namespace game
