#pragma once
// A perspective (or orthographic) camera at its object's transform, looking along +Z.
// Screen points are pixels from the bottom-left corner of the camera's target (the window,
// or its render texture) with z = metres in front of the camera; viewport points are the
// same in 0..1. Without a window the screen is Application::screenSize(), so the
// conversions answer in headless runs too.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/render/CameraProjection.h>
#include <engine/render/RenderTextureAsset.h>
#include <engine/render/fwd.h>

namespace engine {

class RenderSystem;

enum class CameraClear {
  Color,     ///< The background colour.
  Gradient,  ///< From `skyBottomColor` at the bottom edge to the background colour at the top.
  DepthOnly, ///< Keeps what cameras of lower depth drew (overlays).
};

class Camera final : public Component {
  ENGINE_TYPE(Camera)
 public:
  Camera();
  ~Camera() override;
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The enabled camera of highest depth that draws to the screen (the earliest enabled on a
  /// tie); null when there is none.
  static Camera* main();

  /// Vertical, degrees (60 is typical).
  float fieldOfView() const { return _fieldOfView; }
  void SetFieldOfView(float degrees) { _fieldOfView = degrees; }
  float nearClipPlane() const { return _nearClip; }
  float farClipPlane() const { return _farClip; }
  void SetClipPlanes(float nearClip, float farClip);
  bool orthographic() const { return _orthographic; }
  /// Half the visible height in metres while orthographic.
  float orthographicSize() const { return _orthographicSize; }
  void SetOrthographic(bool on, float halfHeight = 5.0f);
  /// Cameras draw in increasing depth; the highest screen camera is the main one.
  float depth() const { return _depth; }
  void SetDepth(float depth);
  CameraClear clear() const { return _clear; }
  void SetClear(CameraClear clear) { _clear = clear; }
  Color backgroundColor() const { return _backgroundColor; }
  void SetBackgroundColor(Color c) { _backgroundColor = c; }
  Color skyBottomColor() const { return _skyBottomColor; }
  void SetSkyBottomColor(Color c) { _skyBottomColor = c; }
  /// Bit i set: objects on layer i are drawn. All layers by default.
  int cullingMask() const { return _cullingMask; }
  void SetCullingMask(int mask) { _cullingMask = mask; }

  /// Draws into `target` instead of the screen; null returns to the screen. Not owned.
  void SetTargetTexture(RenderTexture* target);
  RenderTexture* targetTexture() const;

  /// Pixels of the target: the render texture, the window, or Application::screenSize().
  Vector2 pixelSize() const;
  /// Matrices for the camera's pose now.
  CameraProjection projection() const;

  Vector3 WorldToScreenPoint(Vector3 world) const { return projection().WorldToScreenPoint(world); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return projection().ScreenToWorldPoint(screen); }
  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  CameraRay ScreenPointToRay(Vector2 screen) const { return projection().ScreenPointToRay(screen); }
  /// The six planes of the view volume in world space.
  Frustum frustum() const { return projection().frustum(); }
  /// Whether a world-space box may be seen (conservative near the corners).
  bool IsVisible(const Bounds& bounds) const { return frustum().Intersects(bounds); }

 private:
  friend class RenderSystem;
  float _fieldOfView = 60.0f;
  float _nearClip = 0.3f;
  float _farClip = 1000.0f;
  bool _orthographic = false;
  float _orthographicSize = 5.0f;
  float _depth = 0.0f;
  CameraClear _clear = CameraClear::Color;
  Color _backgroundColor = Color::Hex(0x7ec8f0);
  Color _skyBottomColor = Color::Hex(0xdff2fb);
  int _cullingMask = -1;
  AssetRef<RenderTextureAsset> _targetTextureAsset;
  RenderTexture* _target = nullptr;
  RenderSystem* _system = nullptr;
  uint64_t _enableOrder = 0;
};

}  // namespace engine
