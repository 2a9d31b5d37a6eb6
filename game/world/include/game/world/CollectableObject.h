#pragma once
// A pick-up on the road: when collected it plays its burst and sound, may give a
// selection tick of haptic feedback, switches its collider off and removes its object at
// the end of the frame. `_object` may be a child (the visible mesh) so that the burst and
// the sound on the root play out.
#include <engine/core/Component.h>

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class CollectableObject : public engine::Component {
 public:
  void Fields(engine::FieldVisitor& f) override;
  /// Subclasses that override this must call it first.
  void OnCreated() override;

  bool IsCollected() const { return _isCollected; }

 protected:
  /// False (and nothing happens) when the item was already collected.
  bool OnCollect();

 private:
  engine::Ref<engine::GameObject> _object;
  engine::Ref<engine::Component> _collider;
  engine::Ref<engine::ParticleSystem> _particle;
  engine::Ref<engine::AudioSource> _audioSource;
  bool _isVibrate = false;
  bool _isCollected = false;
};

}  // namespace game
