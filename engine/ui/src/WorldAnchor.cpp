#include <engine/ui/WorldAnchor.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/render/Camera.h>
#include <engine/ui/RectTransform.h>

namespace engine {

void WorldAnchor::Fields(FieldVisitor& f) {
  f("_target", _target)("_localOffset", _localOffset)("_camera", _camera);
}

void WorldAnchor::SetTarget(Transform* target) { _target = target; }
void WorldAnchor::SetCamera(Camera* camera) { _camera = camera; }

void WorldAnchor::OnLateFrame() { Follow(); }

void WorldAnchor::Follow() {
  Transform* target = _target.get();
  Camera* camera = _camera ? _camera.get() : Camera::main();
  RectTransform* rect = GetComponent<RectTransform>();
  RectTransform* parent = rect ? rect->parentRect() : nullptr;
  if (!target || !camera || !parent) return;
  const Vector3 screen = camera->WorldToScreenPoint(target->TransformPoint(_localOffset));
  // A point behind the camera projects mirrored onto the screen: park the element far off it.
  Vector2 local{-100000.0f, -100000.0f};
  if (screen.z > 0 && !parent->ScreenPointToLocalPoint({screen.x, screen.y}, &local)) return;
  // The anchored position is measured from the anchor point, the local point from the
  // parent's pivot.
  const Rect r = parent->rect();
  const Vector2 anchor = rect->anchorMin();
  rect->SetAnchoredPosition({local.x - (r.x + anchor.x * r.width), local.y - (r.y + anchor.y * r.height)});
}

}  // namespace engine

using engine::WorldAnchor;
ENGINE_REGISTER_COMPONENT(WorldAnchor)
