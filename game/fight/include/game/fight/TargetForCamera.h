#pragma once
// The point a camera looks at on a fighter (the boss's chest rather than its feet).
// Without a transform set, the component's own object is the point.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class TargetForCamera final : public engine::Component {
  ENGINE_TYPE(TargetForCamera)
 public:
  void Fields(engine::FieldVisitor& f) override;
  engine::Transform* Target() const;

 private:
  engine::Ref<engine::Transform> _transform;
};

}  // namespace game
