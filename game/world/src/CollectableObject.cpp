/*
 * Lets a pick-up be collected once: the first OnCollect plays its effects, destroys its object and
 * returns true, and later calls return false with no effect.
 */
#include <game/world/CollectableObject.h>

#include <engine/audio/AudioSource.h>
#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/platform/Haptics.h>

namespace game {

void CollectableObject::Fields(engine::FieldVisitor& f) {
  f("_object", _object)("_collider", _collider)("_particle", _particle)("_audioSource", _audioSource)("_isVibrate",
                                                                                                      _isVibrate);
}

void CollectableObject::OnCreated() {
  // With no object set, collecting destroys the pick-up's own game object.
  if (!_object) _object = gameObject();
}

bool CollectableObject::OnCollect() {
  if (_isCollected) return false;
  _isCollected = true;
  if (engine::ParticleSystem* p = _particle.get()) p->Play();
  if (engine::AudioSource* a = _audioSource.get()) a->Play();
  // The player's vibration setting is the haptics' master switch.
  if (_isVibrate) engine::Haptics::Feedback(engine::HapticType::Selection);
  if (engine::GameObject* o = _object.get()) engine::Destroy(o);
  // Destroy waits for the end of the frame, so the collider is switched off at once.
  if (engine::Component* c = _collider.get()) c->SetEnabled(false);
  return true;
}

}  // namespace game
