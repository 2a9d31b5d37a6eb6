#pragma once
// Pulls the road shot back as the monster grows, so the monster keeps about the share of
// the screen it has at the start and the road ahead stays in view. The shot's follow
// offset and its look-at point (a child of the road mover) are scaled together, so the
// angle onto the road stays the authored one; a softer exponent than 1 lets a grown
// monster still look bigger than the hatchling.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace engine {
class Transform;
class VirtualCamera;
}  // namespace engine

namespace game {

class Character;
class GlormContainer;
class Size;

class FollowGlormOnRoadCamera final : public engine::Component {
  ENGINE_TYPE(FollowGlormOnRoadCamera)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnLateFrame() override;

  /// How far the shot is pulled back now: 1 = as authored.
  float Scale() const { return _scale; }
  /// The scale the shot settles on for a monster of `size`.
  float ScaleFor(float size) const;

 private:
  void OnGlormInitialized(Character* glorm);
  void Apply();

  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<engine::VirtualCamera> _camera;
  engine::Ref<engine::Transform> _focus;
  float _baseSize = 1.0f;   ///< the monster's size the authored shot is framed for
  float _exponent = 1.0f;   ///< 1 = the monster keeps its share of the screen
  float _duration = 0.5f;   ///< seconds to close 95% of a change
  engine::Ref<Size> _size;
  engine::Vector3 _baseOffset;
  engine::Vector3 _baseFocus;
  float _scale = 1.0f;
  bool _snap = true;
};

}  // namespace game
