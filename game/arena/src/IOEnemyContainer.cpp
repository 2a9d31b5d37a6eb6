/*
 * Keeps the list of living rivals and links them to the rest of the arena. It hands each one the
 * monster when that is initialized, and turns their single deaths into BossDied and, after the
 * last, AllBossDied. The list is filled once at creation.
 */
#include <game/arena/IOEnemyContainer.h>

#include <game/arena/IOBossMovement.h>
#include <game/monster/GlormContainer.h>

#include <engine/core/Fields.h>

#include <algorithm>

namespace game {

void IOEnemyContainer::Fields(engine::FieldVisitor& f) { f("_glormContainer", _glormContainer); }

void IOEnemyContainer::OnCreated() {
  // Inactive children are left out, so they neither receive the monster nor count towards
  // AllBossDied.
  for (IOBossMovement* boss : GetComponentsInChildren<IOBossMovement>(false)) _bossList.emplace_back(boss);
}

void IOEnemyContainer::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Subscribe(this, &IOEnemyContainer::OnCharacterInitialized);
  for (auto& boss : _bossList)
    if (IOBossMovement* b = boss.get()) b->Died.Subscribe(this, &IOEnemyContainer::OnBossDied);
}

void IOEnemyContainer::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &IOEnemyContainer::OnCharacterInitialized);
  for (auto& boss : _bossList)
    if (IOBossMovement* b = boss.get()) b->Died.Unsubscribe(this, &IOEnemyContainer::OnBossDied);
}

void IOEnemyContainer::OnCharacterInitialized(Character* monster) {
  for (auto& boss : _bossList)
    if (IOBossMovement* b = boss.get()) b->Init(monster);
}

void IOEnemyContainer::OnBossDied(IOBossMovement* boss) {
  boss->Died.Unsubscribe(this, &IOEnemyContainer::OnBossDied);
  auto it = std::find_if(_bossList.begin(), _bossList.end(), [&](const auto& r) { return r.get() == boss; });
  // A rival no longer listed raises nothing, so each death is announced once.
  if (it == _bossList.end()) return;
  _bossList.erase(it);
  BossDied.Raise(boss);
  // Raised after BossDied for the last rival. An arena that starts without rivals never raises it.
  if (_bossList.empty()) AllBossDied.Raise();
}

}  // namespace game

using game::IOEnemyContainer;
ENGINE_REGISTER_COMPONENT(IOEnemyContainer)
