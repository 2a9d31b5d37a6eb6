/*
 * Holds a camera's settings and turns them, with the transform and the size of its target, into a
 * CameraProjection on demand. While enabled it is registered with the render system, which is told
 * when the depth or target changes. The viewport conversions go through pixel coordinates, so they
 * depend on pixelSize and therefore on the current target.
 */
#include <engine/core/Transform.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/render/Camera.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/RenderTexture.h>
#include <engine/render/RenderTextureAsset.h>

#include <algorithm>

#include "NamedField.h"

namespace engine {
namespace {

// Maps the clear modes to the names used for the _clear field.
constexpr detail::EnumName<CameraClear> kClears[] = {
    {CameraClear::Color, "color"}, {CameraClear::Gradient, "gradient"}, {CameraClear::DepthOnly, "depthOnly"}};

}  // namespace

Camera::Camera() = default;
Camera::~Camera() = default;

void Camera::Fields(FieldVisitor& f) {
  f("_fieldOfView", _fieldOfView)("_nearClip", _nearClip)("_farClip", _farClip)("_orthographic", _orthographic)(
      "_orthographicSize", _orthographicSize)("_depth", _depth);
  detail::NamedField(f, "_clear", _clear, kClears);
  f("_backgroundColor", _backgroundColor)("_skyBottomColor", _skyBottomColor)("_cullingMask", _cullingMask)(
      "_targetTexture", _targetTextureAsset);
}

void Camera::OnEnabled() {
  // Written as a negated condition so that NaN planes, which fail every comparison, are caught
  // too.
  if (!(_nearClip > 0 && _farClip > _nearClip)) {
    Log::Warning("Camera on '" + gameObject()->path() + "': clip planes " + std::to_string(_nearClip) + ".." +
                 std::to_string(_farClip) + " are unusable; using 0.3..1000");
    _nearClip = 0.3f;
    _farClip = 1000.0f;
  }
  _system = &RenderSystem::Get();
  _system->Add(this);
}

void Camera::OnDisabled() {
  // _system stays null until the camera has been enabled once.
  if (_system) _system->Remove(this);
}

// Returns null without a world, a render system or a main camera, so callers have to check.
Camera* Camera::main() {
  World* w = World::Current();
  if (!w) return nullptr;
  RenderSystem* s = w->FindExtension<RenderSystem>();
  return s ? s->mainCamera() : nullptr;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  // An unusable pair leaves the old planes in place, whereas OnEnabled falls back to fixed
  // defaults.
  if (!(nearClip > 0 && farClip > nearClip)) return;
  _nearClip = nearClip;
  _farClip = farClip;
}

void Camera::SetOrthographic(bool on, float halfHeight) {
  _orthographic = on;
  // A zero or negative height keeps the previous size, so the mode can be switched without knowing
  // it.
  if (halfHeight > 0) _orthographicSize = halfHeight;
}

void Camera::SetDepth(float depth) {
  _depth = depth;
  // Only an enabled camera is in the system's list, and a disabled one brings its current depth
  // along when OnEnabled adds it.
  if (_system && isActiveAndEnabled()) _system->CameraDepthChanged();
}

void Camera::SetTargetTexture(RenderTexture* target) {
  _target = target;
  // Clearing the target has to drop the asset as well, or targetTexture() would fall back to it
  // and the camera would go on drawing off screen.
  if (!target) _targetTextureAsset.Set(nullptr);
  if (_system && isActiveAndEnabled()) _system->CameraDepthChanged();
}

// A texture set from code wins over the one from the _targetTexture field.
RenderTexture* Camera::targetTexture() const {
  if (_target) return _target;
  return _targetTextureAsset ? &_targetTextureAsset->texture() : nullptr;
}

// Looks for the size in the target texture first, then the device, then the application's screen.
// The last is raised to at least 1, so that the divisions by it stay finite before a screen
// exists.
Vector2 Camera::pixelSize() const {
  if (RenderTexture* t = targetTexture()) return {static_cast<float>(t->width()), static_cast<float>(t->height())};
  RenderSystem* s = World::Current() ? World::Current()->FindExtension<RenderSystem>() : nullptr;
  if (s && s->device()) return {static_cast<float>(s->device()->width()), static_cast<float>(s->device()->height())};
  Vector2Int screen = Application::screenSize();
  return {static_cast<float>(std::max(1, screen.x)), static_cast<float>(std::max(1, screen.y))};
}

// Built afresh on each call, so it follows the transform and target size; a caller converting many
// points does better to keep one copy.
CameraProjection Camera::projection() const {
  Transform* t = transform();
  if (_orthographic)
    return CameraProjection::Orthographic(t->position(), t->rotation(), _orthographicSize, pixelSize(), _nearClip,
                                          _farClip);
  return CameraProjection::Perspective(t->position(), t->rotation(), _fieldOfView, pixelSize(), _nearClip, _farClip);
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const { return ScreenToViewportPoint(WorldToScreenPoint(world)); }

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

// Only x and y are scaled, while z stays a depth in world units: on 1920x1080, (960, 270, 5)
// becomes (0.5, 0.25, 5).
Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Vector2 size = pixelSize();
  return {screen.x / size.x, screen.y / size.y, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Vector2 size = pixelSize();
  return {viewport.x * size.x, viewport.y * size.y, viewport.z};
}

}  // namespace engine

using engine::Camera;
ENGINE_REGISTER_COMPONENT(Camera)
