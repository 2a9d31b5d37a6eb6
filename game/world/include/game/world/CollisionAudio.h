#pragma once
// A prop's thud when a jointed ragdoll (the launched boss) first lands on it: the audio
// source beside it plays once, however often the ragdoll's parts hit it afterwards.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class AudioSource;
}

namespace game {

class CollisionAudio final : public engine::Component {
  ENGINE_TYPE(CollisionAudio)
 public:
  void OnCreated() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

  /// A contact with `other`: plays if it is the first by a part of a jointed ragdoll.
  void CollideWith(engine::GameObject* other);
  bool isCollised() const { return _isCollised; }

 private:
  engine::Ref<engine::AudioSource> _audioSource;
  bool _isCollised = false;
};

}  // namespace game
