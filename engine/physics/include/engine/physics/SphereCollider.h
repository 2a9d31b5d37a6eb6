#pragma once
// A sphere of `_radius` around `_center`; a non-uniform scale uses its largest axis.
//   {"type": "SphereCollider", "fields": {"_radius": 0.5}}
#include <engine/core/TypeRegistry.h>
#include <engine/physics/Collider.h>

namespace engine {

class SphereCollider final : public Collider {
  ENGINE_TYPE(SphereCollider)
 public:
  /// Metres before scale.
  float radius() const { return _radius; }
  void SetRadius(float radius);

 protected:
  ColliderShape Shape() const override;
  bool ShapeFields(FieldVisitor& f) override;
  Vector3 NearestPoint(Vector3 position) const override;

 private:
  float _radius = 0.5f;
};

}  // namespace engine
