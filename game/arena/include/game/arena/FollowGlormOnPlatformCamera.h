#pragma once
// The arena shot: pulls back one step (a tenth of the way to `_maxOffsetStep`, plus the
// monster's own IOOffset) every time the monster's arena power changes, never past
// `_maxCameraOffset`. Works on the camera offset beside the virtual camera on this object;
// a virtual camera left without targets follows and watches the spawned monster.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/tween/Tween.h>

namespace engine {
class CameraOffset;
}

namespace game {

class Character;
class GlormContainer;
class IOSize;

class FollowGlormOnPlatformCamera final : public engine::Component {
  ENGINE_TYPE(FollowGlormOnPlatformCamera)
 public:
  static constexpr int Steps = 10;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The change per growth step for a maximum step of `maxOffsetStep` (its y and z count).
  engine::Vector3 CalculateOffsetStep(engine::Vector3 maxOffsetStep) const;
  /// `endValue` kept, per axis, between the base offset and `_maxCameraOffset`.
  engine::Vector3 Clamp(engine::Vector3 endValue) const;
  engine::Vector3 OffsetStep() const { return _offsetStep; }

 private:
  void OnGlormInitialized(Character* glorm);
  void OnSizeChanged();
  engine::Vector3 CurrentOffset() const;
  void SetOffset(engine::Vector3 offset);
  void ListenToSize(bool on);

  engine::Ref<GlormContainer> _glormContainer;
  float _duration = 1.0f;
  engine::Vector3 _maxOffsetStep;
  engine::Vector3 _maxCameraOffset;
  engine::Ref<engine::CameraOffset> _cameraOffset;
  engine::Vector3 _baseCameraOffset;
  engine::Ref<IOSize> _size;
  engine::Vector3 _offsetStep;
  engine::Tween _tween;
};

}  // namespace game
