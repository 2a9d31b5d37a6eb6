#pragma once
// Lets an animator fade the interface graphic on this object: clips drive "alpha".
// The scene-change fade and the lose menu's dimming overlay are animated through it.
#include <engine/anim/IAnimatedProperties.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

#include <string_view>

namespace game {

class AnimatedAlpha final : public engine::Component, public engine::IAnimatedProperties {
  ENGINE_TYPE(AnimatedAlpha)

 public:
  float alpha() const;
  void SetAlpha(float alpha);

  int FindAnimatedProperty(std::string_view name) override { return name == "alpha" ? 0 : -1; }
  float GetAnimatedProperty(int) override { return alpha(); }
  void SetAnimatedProperty(int, float value) override { SetAlpha(value); }

  void OnCreated() override;

 private:
  engine::Ref<engine::UIGraphic> _graphic;
};

}  // namespace game
