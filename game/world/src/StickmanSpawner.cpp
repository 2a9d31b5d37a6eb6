/*
 * Puts a copy of one template at each spawn point that resolves, one per frame, and then hands the
 * finished list to the StickmanStorage on the same object. The work is a routine started on the
 * first frame, so the storage gets its list in one go after the last point.
 */
#include <game/world/Stickman.h>
#include <game/world/StickmanSpawner.h>
#include <game/world/StickmanStorage.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <engine/render/AnimationInstance.h>

namespace game {

void StickmanSpawner::Fields(engine::FieldVisitor& f) {
  f("_stickmanTemplate", _stickmanTemplate)("_spawnPoints", _spawnPoints);
}

void StickmanSpawner::OnFirstFrame() {
  _storage = gameObject()->GetComponent<StickmanStorage>();
  StartRoutine(Spawn());
}

engine::Routine StickmanSpawner::Spawn() {
  const engine::Template* tmpl = _stickmanTemplate.get();
  // The loop uses the Stickman of each copy without testing it, so this check has to come first.
  if (!tmpl || !tmpl->root() || !tmpl->root()->GetComponent<Stickman>()) {
    engine::Log::Error(gameObject()->path() + ": StickmanSpawner: _stickmanTemplate has no Stickman on its root");
    co_return;
  }
  std::vector<Stickman*> spawned;
  spawned.reserve(_spawnPoints.size());
  for (const auto& ref : _spawnPoints) {
    engine::Transform* point = ref.get();
    // A skipped point leaves no gap, so the list can be shorter than _spawnPoints.
    if (!point) continue;
    engine::GameObject* copy = engine::Instantiate(tmpl, point);
    if (!copy) continue;
    copy->transform()->SetLocalPosition({0, 0, 0});
    if (auto* body = copy->GetComponent<engine::AnimationInstance>()) body->SetPrototype(*tmpl->root());
    Stickman* stickman = copy->GetComponent<Stickman>();
    // Warp takes a world position, so it must follow the reset that puts the copy exactly on its
    // point.
    stickman->Warp(copy->transform()->position());
    spawned.push_back(stickman);
    co_await engine::NextFrame();
  }
  if (_storage) _storage->Init(spawned);
}

}  // namespace game

using game::StickmanSpawner;
ENGINE_REGISTER_COMPONENT(StickmanSpawner)
