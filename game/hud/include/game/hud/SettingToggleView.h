#pragma once
// A sound or vibration switch on screen: a toggle whose icon shows the switch's state.
// Flipping the toggle asks the switch to change (which stores it and applies it); the
// switch's StateChanged then sets the icon and the toggle, so the view always shows what
// was stored, also when the stored state is announced at start.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace game {

class SettingState;

class SettingToggleView final : public engine::Component {
  ENGINE_TYPE(SettingToggleView)

 public:
  engine::Sprite* GetSpriteByToggle(bool isOn) const;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnStateChanged(bool isEnable);
  void OnToggleChanged(bool isOn);
  /// The stored state of this view's switch (a view enabled after the start-up
  /// announcement shows it too).
  bool StoredState() const;

  engine::Ref<SettingState> _setting;
  engine::AssetRef<engine::Sprite> _on;
  engine::AssetRef<engine::Sprite> _off;
  engine::Ref<engine::Toggle> _toggle;
  engine::Ref<engine::UIImage> _icon;
};

}  // namespace game
