/*
 * Holds the spawned stickmans and starts them moving when the level raises IOPlatformStarted. It
 * listens between OnEnabled and OnDisabled, and the start reaches whatever Init has stored by
 * then.
 */
#include <game/levels/LevelEvents.h>
#include <game/world/Stickman.h>
#include <game/world/StickmanStorage.h>

#include <engine/core/Fields.h>

namespace game {

void StickmanStorage::Fields(engine::FieldVisitor& f) {
  f("_events", _events)("_movePoints", _movePoints)("_changePointTimer", _changePointTimer)("_stickmans", _stickmans);
}

void StickmanStorage::OnEnabled() {
  if (LevelEvents* e = _events.get()) e->IOPlatformStarted.Subscribe(this, &StickmanStorage::StickmansStartMoving);
}

void StickmanStorage::OnDisabled() {
  if (LevelEvents* e = _events.get()) e->IOPlatformStarted.Unsubscribe(this, &StickmanStorage::StickmansStartMoving);
}

// Replaces the list, including entries filled in through Fields, rather than adding to it.
void StickmanStorage::Init(const std::vector<Stickman*>& stickmans) {
  _stickmans.assign(stickmans.begin(), stickmans.end());
}

void StickmanStorage::StickmansStartMoving() {
  // Entries that no longer resolve are skipped, and the others share one timer value and one set
  // of points.
  for (const auto& s : _stickmans)
    if (Stickman* stickman = s.get()) stickman->Init(_changePointTimer, _movePoints);
}

}  // namespace game

using game::StickmanStorage;
ENGINE_REGISTER_COMPONENT(StickmanStorage)
