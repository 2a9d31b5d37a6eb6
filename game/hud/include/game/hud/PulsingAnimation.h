#pragma once
// Makes its object breathe: the scale goes from `_minSize` to `_maxSize` and back, for ever.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/tween/Tween.h>

namespace game {

class PulsingAnimation final : public engine::Component {
  ENGINE_TYPE(PulsingAnimation)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  float _minSize = 0.95f;
  float _maxSize = 1.05f;
  float _duration = 0.6f;
  engine::Tween _tweener;
};

}  // namespace game
