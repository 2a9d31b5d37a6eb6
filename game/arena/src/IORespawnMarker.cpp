/*
 * Finds the marker's building once, at creation, so Target() stays null if no Explodeable was
 * found then.
 */
#include <game/arena/IORespawnMarker.h>

#include <engine/core/Fields.h>
#include <game/world/Explodeable.h>

namespace game {

void IORespawnMarker::Fields(engine::FieldVisitor& f) { f("_key", _key); }

void IORespawnMarker::OnCreated() { _target = GetComponentInParent<Explodeable>(true); }

}  // namespace game

using game::IORespawnMarker;
ENGINE_REGISTER_COMPONENT(IORespawnMarker)
