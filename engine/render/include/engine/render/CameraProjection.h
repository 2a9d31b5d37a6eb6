#pragma once
// A camera's matrices in the engine's frame (left-handed: +Z forward, +Y up, +X right) and
// the conversions between world, screen and rays. Screen points are pixels from the
// bottom-left corner; their z is the depth in metres in front of the camera.
#include <engine/math/Quaternion.h>
#include <engine/render/Frustum.h>

namespace engine {

struct CameraRay {
  Vector3 origin;
  Vector3 direction;  ///< Unit length.
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class CameraProjection {
 public:
  /// fovY in degrees (60 is typical), clip planes in metres.
  static CameraProjection Perspective(Vector3 position, Quaternion rotation, float fovYDeg, Vector2 screenSize,
                                      float nearClip, float farClip);
  /// `halfHeight` metres visible above and below the centre.
  static CameraProjection Orthographic(Vector3 position, Quaternion rotation, float halfHeight, Vector2 screenSize,
                                       float nearClip, float farClip);
  /// World-to-camera matrix of a camera at `position` whose +Z looks along rotation * forward.
  static Matrix4x4 ViewMatrix(Vector3 position, Quaternion rotation);

  const Matrix4x4& view() const { return _view; }
  const Matrix4x4& projection() const { return _projection; }
  const Matrix4x4& viewProjection() const { return _viewProjection; }
  Vector2 screenSize() const { return _screen; }
  Vector3 position() const { return _position; }
  Quaternion rotation() const { return _rotation; }

  /// x, y in pixels; z = depth in front of the camera (negative behind it).
  Vector3 WorldToScreenPoint(Vector3 world) const;
  /// The inverse: a pixel and a depth in metres back to the world.
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  /// From the near plane through the pixel, into the scene.
  CameraRay ScreenPointToRay(Vector2 screen) const;
  Frustum frustum() const { return Frustum::FromMatrix(_viewProjection); }
  /// The frustum test of a world-space box.
  bool IsVisible(const Bounds& bounds) const { return frustum().Intersects(bounds); }

 private:
  void Finish();

  Vector3 _position;
  Quaternion _rotation;
  Vector2 _screen;
  bool _orthographic = false;
  float _near = 0.3f, _far = 1000.0f;
  Matrix4x4 _view, _projection, _viewProjection, _inverseViewProjection;
};

}  // namespace engine
