#pragma once
// A capsule along one axis of the object (`_direction` 0 = X, 1 = Y, 2 = Z), `_height`
// end to end including the caps. Resizing at run time reshapes it in place, keeping its
// contacts (a body that changes shape as it grows).
//   {"type": "CapsuleCollider", "fields": {"_radius": 0.5, "_height": 2, "_direction": 1}}
#include <engine/core/TypeRegistry.h>
#include <engine/physics/Collider.h>

namespace engine {

class CapsuleCollider final : public Collider {
  ENGINE_TYPE(CapsuleCollider)
 public:
  /// Metres before scale; scaled by the larger of the two cross axes.
  float radius() const { return _radius; }
  void SetRadius(float radius);
  /// Metres end to end before scale; never less than twice the radius.
  float height() const { return _height; }
  void SetHeight(float height);
  /// 0 = X, 1 = Y, 2 = Z of the object.
  int direction() const { return _direction; }
  void SetDirection(int axis);

 protected:
  ColliderShape Shape() const override;
  bool ShapeFields(FieldVisitor& f) override;
  Vector3 NearestPoint(Vector3 position) const override;

 private:
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = 1;
};

}  // namespace engine
