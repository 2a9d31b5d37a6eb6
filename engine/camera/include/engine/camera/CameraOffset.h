#pragma once
// Moves the shot of the virtual camera on the same object by an offset in the camera's own
// frame (x right, y up, z forward), after following and aiming. Tweening this offset pulls
// the camera back without touching the follow rules.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {

class CameraOffset final : public Component {
  ENGINE_TYPE(CameraOffset)
 public:
  void Fields(FieldVisitor& f) override { f("_offset", _offset); }
  void OnEnabled() override;
  Vector3 offset() const { return _offset; }
  void SetOffset(Vector3 offset) { _offset = offset; }

 private:
  Vector3 _offset;
};

}  // namespace engine
