#pragma once
// Spins its object about its forward axis, one full turn every `_duration` seconds.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/tween/Tween.h>

namespace game {

class TwistAnimation final : public engine::Component {
  ENGINE_TYPE(TwistAnimation)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  float _duration = 2.0f;
  engine::Tween _tweener;
};

}  // namespace game
