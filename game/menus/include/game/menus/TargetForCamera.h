#pragma once
// The point a camera looks at, set in the scene (the follow-boss camera reads it).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class TargetForCamera final : public engine::Component {
  ENGINE_TYPE(TargetForCamera)

 public:
  /// Null when none is set or it was destroyed.
  engine::Transform* Target() const { return _transform.get(); }

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<engine::Transform> _transform;
};

}  // namespace game
