/*
 * Plays the AudioSource beside it once, at the first collision with an object that carries a
 * ConfigurableJoint. Contacts with anything else are ignored and do not use up that one play.
 */
#include <game/world/CollisionAudio.h>

#include <engine/audio/AudioSource.h>
#include <engine/core/Collision.h>
#include <engine/core/GameObject.h>
#include <engine/physics/ConfigurableJoint.h>

namespace game {

void CollisionAudio::OnCreated() { _audioSource = GetComponent<engine::AudioSource>(); }

void CollisionAudio::OnCollisionEnter(const engine::Collision& collision) { CollideWith(collision.gameObject); }

void CollisionAudio::CollideWith(engine::GameObject* other) {
  if (_isCollised || !other || !other->GetComponent<engine::ConfigurableJoint>()) return;
  _isCollised = true;
  if (engine::AudioSource* source = _audioSource.get()) source->Play();
}

}  // namespace game

using game::CollisionAudio;
ENGINE_REGISTER_COMPONENT(CollisionAudio)
