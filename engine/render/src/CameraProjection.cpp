/*
 * Freezes a camera's position, rotation, lens and screen size into matrices that convert between
 * world and screen points. Both factories fill the fields and call Finish, which derives the
 * matrices the conversions read. Going from screen to world, the inverse projection leads only
 * into camera space; rotation and position are then applied by hand.
 */
#include <engine/render/CameraProjection.h>

#include <cmath>

namespace engine {

Matrix4x4 CameraProjection::ViewMatrix(Vector3 position, Quaternion rotation) {
  // The inverse of the camera's rigid transform, built directly (transpose of the rotation)
  // so no general inverse adds error.
  Quaternion inv = Quaternion::Inverse(rotation.normalized());
  // A world point p has to become inv * (p - position), so the translation is the negated position
  // turned into camera axes.
  return Matrix4x4::TRS(-(inv * position), inv, Vector3::one());
}

CameraProjection CameraProjection::Perspective(Vector3 position, Quaternion rotation, float fovYDeg,
                                               Vector2 screenSize, float nearClip, float farClip) {
  CameraProjection c;
  c._position = position;
  c._rotation = rotation.normalized();
  c._screen = screenSize;
  c._near = nearClip;
  c._far = farClip;
  // A screen of zero height gets a square aspect instead of a division by zero.
  float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
  c._projection = Matrix4x4::Perspective(fovYDeg, aspect, nearClip, farClip);
  c.Finish();
  return c;
}

CameraProjection CameraProjection::Orthographic(Vector3 position, Quaternion rotation, float halfHeight,
                                                Vector2 screenSize, float nearClip, float farClip) {
  CameraProjection c;
  c._position = position;
  c._rotation = rotation.normalized();
  c._screen = screenSize;
  c._orthographic = true;
  c._near = nearClip;
  c._far = farClip;
  float aspect = screenSize.y > 0 ? screenSize.x / screenSize.y : 1.0f;
  float halfWidth = halfHeight * aspect;
  c._projection = Matrix4x4::Ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearClip, farClip);
  c.Finish();
  return c;
}

// Must run after the position, rotation and projection are set, since all three matrices are
// computed from them.
void CameraProjection::Finish() {
  _view = ViewMatrix(_position, _rotation);
  _viewProjection = _projection * _view;
  _inverseViewProjection = _projection.inverse();  // only the projection: the view part is rigid
}

Vector3 CameraProjection::WorldToScreenPoint(Vector3 world) const {
  Vector4 clip = _viewProjection.Multiply({world.x, world.y, world.z, 1});
  float depth = _view.MultiplyPoint(world).z;
  float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  // Maps -1..1 onto the screen: at a width of 800, a clip x/w of 0.5 lands on (0.25 + 0.5) * 800 =
  // 600. The z returned is the distance along the camera's axis, which ScreenToWorldPoint takes
  // back as its input.
  return {(clip.x / w * 0.5f + 0.5f) * _screen.x, (clip.y / w * 0.5f + 0.5f) * _screen.y, depth};
}

Vector3 CameraProjection::ScreenToWorldPoint(Vector3 screen) const {
  float nx = screen.x / _screen.x * 2.0f - 1.0f, ny = screen.y / _screen.y * 2.0f - 1.0f;
  // The pixel on the near plane in camera space, then slid along its ray to the asked depth.
  Vector3 onNear = _inverseViewProjection.MultiplyPoint({nx, ny, -1.0f});
  // In perspective x and y grow in step with depth: a near point at z 0.3 asked for depth 3 is
  // scaled by 10. An orthographic view keeps x and y and only replaces z.
  Vector3 local = _orthographic ? Vector3{onNear.x, onNear.y, screen.z} : onNear * (screen.z / onNear.z);
  return _position + _rotation * local;
}

CameraRay CameraProjection::ScreenPointToRay(Vector2 screen) const {
  float nx = screen.x / _screen.x * 2.0f - 1.0f, ny = screen.y / _screen.y * 2.0f - 1.0f;
  Vector3 onNear = _inverseViewProjection.MultiplyPoint({nx, ny, -1.0f});
  Vector3 dir = _orthographic ? Vector3::forward() : onNear.normalized();
  // The ray starts on the near plane, not at the camera, so hits closer than that plane are left
  // out and distances count from it.
  return {_position + _rotation * onNear, (_rotation * dir).normalized()};
}

}  // namespace engine
