#pragma once
// Keeps an interface element over a point of the 3D world (a name plate over a head): after
// every frame it places the element's anchor point where the main camera sees
// `target` + `localOffset` (the offset is in the target's own space, so it grows with the
// target's scale). A point behind the camera sends the element far off the screen; without
// a target or a camera it stays where it is.
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/ui/UIComponent.h>

namespace engine {

class Camera;
class Transform;

class WorldAnchor final : public UIComponent {
  ENGINE_TYPE(WorldAnchor)

 public:
  Transform* target() const { return _target.get(); }
  void SetTarget(Transform* target);
  Vector3 localOffset() const { return _localOffset; }
  void SetLocalOffset(Vector3 offset) { _localOffset = offset; }
  /// Null: the main camera.
  void SetCamera(Camera* camera);

  /// Moves the element now (the frame does it after every frame).
  void Follow();

  void Fields(FieldVisitor& f) override;
  void OnLateFrame() override;

 private:
  Ref<Transform> _target;
  Vector3 _localOffset;
  Ref<Camera> _camera;
};

}  // namespace engine
