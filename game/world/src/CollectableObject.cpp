#include <game/fight/IPlayable.h>
#include <game/world/CollectableObject.h>

#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/platform/Haptics.h>

namespace game {

void CollectableObject::Fields(engine::FieldVisitor& f) {
  f("_object", _object)("_collider", _collider)("_particle", _particle)("_audioSource", _audioSource)("_isVibrate",
                                                                                                      _isVibrate);
}

void CollectableObject::OnCreated() {
  if (!_object) _object = gameObject();
}

bool CollectableObject::OnCollect() {
  if (_isCollected) return false;
  _isCollected = true;
  if (IPlayable* p = _particle.get()) p->Play();
  if (IPlayable* a = _audioSource.get()) a->Play();
  if (_isVibrate) engine::Haptics::Vibrate();
  if (engine::GameObject* o = _object.get()) engine::Destroy(o);
  if (engine::Component* c = _collider.get()) c->SetEnabled(false);
  return true;
}

}  // namespace game
