#include <game/monster/Glorm.h>
#include <game/monster/Size.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/platform/Log.h>

#include <cstdio>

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

int Glorm::AffectDamage(int damage) {
  const Size* s = size();
  if (!s || s->MaxValue() <= 0) return damage;
  return static_cast<int>(s->Value() * static_cast<float>(damage) / s->MaxValue());
}

void Glorm::GenerateId() {
  // Version 4 layout: the version nibble is 4 and the variant bits are 10.
  const uint64_t hi = (engine::Random::Next() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  const uint64_t lo = (engine::Random::Next() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  _id = text;
}

}  // namespace game

using game::Glorm;
ENGINE_REGISTER_COMPONENT(Glorm)
ENGINE_REGISTER_METHOD(Glorm, GenerateId)
