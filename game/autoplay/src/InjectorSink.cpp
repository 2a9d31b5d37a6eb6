#include <game/autoplay/TouchAction.h>

#include <engine/input/InputInjector.h>

namespace game {

void InjectorSink::Apply(const TouchAction& a) {
  // Finger numbers of the bot are its own source ids; the game sees its small fingerId.
  switch (a.kind) {
    case TouchAction::Kind::Press: engine::InputInjector::PressTouch(a.finger, a.position); break;
    case TouchAction::Kind::Move: engine::InputInjector::MoveTouch(a.finger, a.position); break;
    case TouchAction::Kind::Release: engine::InputInjector::ReleaseTouch(a.finger, a.position); break;
  }
}

}  // namespace game
