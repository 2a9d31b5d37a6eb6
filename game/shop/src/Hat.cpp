/*
 * Holds a hat's id, which GenerateId replaces; ownership saved under the old id does not follow.
 */
#include <engine/core/Fields.h>
#include <game/economy/Guid.h>
#include <game/shop/Hat.h>

namespace game {

void Hat::Fields(engine::FieldVisitor& f) { f("_id", _id); }

void Hat::GenerateId() { _id = NewGuid(); }

}  // namespace game

using game::Hat;
ENGINE_REGISTER_COMPONENT(Hat)
ENGINE_REGISTER_METHOD(Hat, GenerateId)
