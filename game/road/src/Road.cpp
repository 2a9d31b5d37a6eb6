/*
 * Collects the road's parts and keeps track of the next one: it starts as _firstPart and becomes
 * whichever part last reported the monster entering. OnCreated has to fill the list before
 * OnEnabled subscribes to the parts in it.
 */
#include <game/road/PartOfRoad.h>
#include <game/road/Road.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>

namespace game {

void Road::Fields(engine::FieldVisitor& f) { f("_firstPart", _firstPart)("_end", _end)("_levelType", _levelType); }

void Road::OnCreated() {
  // Emptied first, so a repeated call doesn't list a part twice and subscribe to it twice.
  _partsOfRoad.clear();
  // Inactive parts too: a branch switched on later must still be able to become next.
  for (PartOfRoad* part : GetComponentsInChildren<PartOfRoad>(true)) _partsOfRoad.emplace_back(part);
  _nextPart = _firstPart;
}

void Road::OnEnabled() { ListenToParts(true); }

void Road::OnDisabled() { ListenToParts(false); }

void Road::ListenToParts(bool on) {
  for (const auto& ref : _partsOfRoad) {
    PartOfRoad* part = ref.get();
    // A part destroyed since the list was built is passed over.
    if (!part) continue;
    if (on) part->GlormEntered.Subscribe(this, &Road::OnPartEntered);
    else part->GlormEntered.Unsubscribe(this, &Road::OnPartEntered);
  }
}

// The entered part is taken as it comes, with no check of order, which lets a branch be chosen by
// walking into it.
void Road::OnPartEntered(PartOfRoad* part) { _nextPart = part; }

void Road::SetupMaterial(const engine::MaterialDesc& top, const engine::MaterialDesc& side) {
  for (const auto& ref : _partsOfRoad)
    if (PartOfRoad* part = ref.get()) part->SetupMaterial(top, side);
}

}  // namespace game

using game::Road;
ENGINE_REGISTER_COMPONENT(Road)
