#pragma once
// A background behind a menu: hidden and clear from the start, it fades in to its
// authored alpha over one second when shown.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/FlowContracts.h>
#include <engine/ui/fwd.h>

namespace game {

class UIBackground final : public engine::Component, public IMenuBackground {
  ENGINE_TYPE(UIBackground)

 public:
  static constexpr float FadeDuration = 1.0f;

  void Show() override;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<engine::UIImage> _background;
  float _baseBackgroundAlpha = 1;
};

}  // namespace game
