/*
 * Scales damage by the monster's current size and holds its id; an id still empty when the
 * component is enabled is logged as an exception.
 */
#include <game/economy/Guid.h>
#include <game/monster/Glorm.h>
#include <game/monster/Size.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>


namespace game {

void Glorm::Fields(engine::FieldVisitor& f) {
  Character::Fields(f);
  f("_levelType", _levelType)("_id", _id);
}

void Glorm::OnEnabled() {
  if (_id.empty()) engine::Log::Exception(gameObject()->name() + " - Id not generated");
}

void Glorm::OnFirstFrame() { _size = GetComponent<Size>(); }

Size* Glorm::size() {
  // Blows can land before the first frame (a fight set up in the same frame).
  if (!_size) _size = GetComponent<Size>();
  return _size.get();
}

// Multiplies by size over maximum size and truncates: damage 10 with a maximum of 3 gives 5 at
// size 1.5 and 3 at size 1. Without a Size or a positive maximum it passes unchanged.
int Glorm::AffectDamage(int damage) {
  const Size* s = size();
  if (!s || s->MaxValue() <= 0) return damage;
  return static_cast<int>(s->Value() * static_cast<float>(damage) / s->MaxValue());
}

void Glorm::GenerateId() { _id = NewGuid(); }

}  // namespace game

using game::Glorm;
ENGINE_REGISTER_COMPONENT(Glorm)
ENGINE_REGISTER_METHOD(Glorm, GenerateId)
