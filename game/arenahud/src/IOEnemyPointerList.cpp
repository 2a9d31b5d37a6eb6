/*
 * On the arena's start event, clones the template pointer once for each live boss in the container
 * and binds the clone to it. It keeps no list of the clones, since each one listens for its boss's
 * death and destroys itself.
 */
#include <game/arenahud/IOEnemyPointerList.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arenahud/IOEnemyPointer.h>
#include <game/levels/LevelEvents.h>

namespace game {

void IOEnemyPointerList::Fields(engine::FieldVisitor& f) {
  f("_levelEvents", _levelEvents)("_enemyContainer", _enemyContainer)("_pointerTemplate", _pointerTemplate);
}

// Paired with OnDisabled, so the start event is heard only while the component is enabled.
void IOEnemyPointerList::OnEnabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Subscribe(this, &IOEnemyPointerList::OnIOPlatformStarted);
}

void IOEnemyPointerList::OnDisabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Unsubscribe(this, &IOEnemyPointerList::OnIOPlatformStarted);
}

void IOEnemyPointerList::OnIOPlatformStarted() {
  IOEnemyContainer* enemies = _enemyContainer.get();
  IOEnemyPointer* original = _pointerTemplate.get();
  if (!enemies || !original) return;
  for (const auto& ref : enemies->AllEnemies()) {
    IOBossMovement* boss = ref.get();
    // A reference can outlive its boss; such entries get no pointer.
    if (!boss) continue;
    IOEnemyPointer* pointer = engine::Instantiate(original, transform());
    // The template waits inactive in the canvas.
    pointer->gameObject()->SetActive(true);
    pointer->Init(boss);
  }
}

}  // namespace game

using game::IOEnemyPointerList;
ENGINE_REGISTER_COMPONENT(IOEnemyPointerList)
