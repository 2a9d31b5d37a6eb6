/*
 * Builds the checkpoints in one pass over the scene's markers. Each gets a trigger box matching
 * its building's collider bounds, which the checkpoint later tests against the camera. Markers
 * without a building are skipped, like those without a pair.
 */
#include <game/arena/IORespawnCheckpoint.h>
#include <game/arena/IORespawnInitialize.h>
#include <game/arena/IORespawnMarker.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/BoxCollider.h>
#include <game/world/Explodeable.h>

namespace game {

void RespawnPair::Fields(engine::FieldVisitor& f) { f("_key", _key)("_template", _template); }

void IORespawnInitialize::Fields(engine::FieldVisitor& f) { f("_pairs", _pairs); }

// The first pair wins when a key is listed twice. The result points into _pairs, so it holds only
// while that vector is unchanged.
const RespawnPair* IORespawnInitialize::FindPair(const std::string& key) const {
  for (const RespawnPair& p : _pairs)
    if (p.Key() == key) return &p;
  return nullptr;
}

void IORespawnInitialize::OnFirstFrame() {
  for (IORespawnMarker* marker : engine::World::Current()->FindObjectsOfType<IORespawnMarker>()) {
    const RespawnPair* pair = FindPair(marker->Key());
    Explodeable* target = marker->Target();
    if (!pair || !target) continue;
    const engine::Vector3 at = target->transform()->position();
    engine::GameObject* go = engine::GameObject::Create(CheckpointName);
    go->transform()->SetPosition(at);
    go->transform()->SetParent(transform(), true);
    auto* box = go->AddComponent<engine::BoxCollider>();
    if (const engine::Collider* own = target->Collider()) {
      const engine::Bounds b = own->bounds();
      box->SetSize(b.size());
      // Bounds are in world space, the box centre is relative to the new object: a bounds centre
      // of (10, 3, 5) with the building at (10, 0, 5) gives (0, 3, 0).
      box->SetCenter(b.center - at);
    }
    // As a trigger, the box does not block movement where the building stood.
    box->SetIsTrigger(true);
    // Comes after the box is added, because Init looks it up.
    go->AddComponent<IORespawnCheckpoint>()->Init(target, pair->Template());
  }
}

}  // namespace game

using game::IORespawnInitialize;
ENGINE_REGISTER_COMPONENT(IORespawnInitialize)
