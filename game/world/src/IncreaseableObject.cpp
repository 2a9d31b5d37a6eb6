/*
 * A collectable that yields _addingSize when OnCollect accepts the pickup, and 0 otherwise.
 */
#include <game/world/IncreaseableObject.h>

#include <engine/core/Fields.h>

namespace game {

void IncreaseableObject::Fields(engine::FieldVisitor& f) {
  // Keeps the base's own fields registered.
  CollectableObject::Fields(f);
  f("_addingSize", _addingSize);
}

float IncreaseableObject::Collect() { return OnCollect() ? _addingSize : 0.0f; }

}  // namespace game

using game::IncreaseableObject;
ENGINE_REGISTER_COMPONENT(IncreaseableObject)
