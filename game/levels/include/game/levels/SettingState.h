#pragma once
// Base of the two switch components: tells the toggle views the switch's state.
#include <engine/core/Component.h>
#include <engine/core/Event.h>

namespace game {

class SettingState : public engine::Component {
 public:
  /// The switch's new state (true: on).
  engine::Event<SettingState, bool> StateChanged;
  void FireEvent(bool isEnable) { StateChanged.Raise(isEnable); }

 protected:
  SettingState() = default;
};

}  // namespace game
