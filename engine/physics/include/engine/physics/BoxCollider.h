#pragma once
// A box: `_size` full edge lengths around `_center`, in the object's space.
//   {"type": "BoxCollider", "fields": {"_size": [1, 2, 1], "_center": [0, 1, 0], "_isTrigger": false}}
#include <engine/core/TypeRegistry.h>
#include <engine/physics/Collider.h>

namespace engine {

class BoxCollider final : public Collider {
  ENGINE_TYPE(BoxCollider)
 public:
  /// Metres, full edge lengths before scale.
  Vector3 size() const { return _size; }
  void SetSize(Vector3 size);

 protected:
  ColliderShape Shape() const override;
  bool ShapeFields(FieldVisitor& f) override;
  Vector3 NearestPoint(Vector3 position) const override;

 private:
  Vector3 _size{1, 1, 1};
};

}  // namespace engine
