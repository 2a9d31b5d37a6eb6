#pragma once
// Shows each growth step as a scale "pop": up to the new size plus `_offsetSize`,
// then back to the new size, each half taking `_offsetSizeDuration` seconds.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/tween/Tween.h>

namespace game {

class Increaser;

class IncreaseEffects : public engine::Component {
  ENGINE_TYPE(IncreaseEffects)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnIncreased(float newSize);

  float _offsetSize = 0.1f;
  float _offsetSizeDuration = 0.1f;
  engine::Ref<Increaser> _increaser;
  engine::Tween _pop;
};

}  // namespace game
