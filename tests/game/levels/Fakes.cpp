/*
 * Keeps the single call log shared by the fakes, writes the spawn and game start entries into it,
 * and registers the fakes by type name so that scene, template and asset JSON can create them.
 */
#include "Fakes.h"

#include <engine/core/GameObject.h>

namespace leveltest {

// The list is static and outlives a test, so old entries stay until someone clears it, as
// HubWorld's constructor does.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

namespace {
// A null template, or one without a root, becomes "none", so spawning nothing still leaves an
// entry.
std::string NameOf(const engine::Template* t) { return t && t->root() ? t->root()->name() : "none"; }
}  // namespace

void FakeRoadSpawner::Spawn(const engine::Template* road) { Calls().push_back("spawn road:" + NameOf(road)); }
// The prefix is the name of the object holding the spawner, which keeps several spawners apart in
// the shared log.
void FakeCharacterSpawner::Spawn(const engine::Template* c) {
  Calls().push_back(gameObject()->name() + ":" + NameOf(c));
}
void FakeAnalytics::GameStart() { Calls().push_back("game start"); }

}  // namespace leveltest

using namespace leveltest;
ENGINE_REGISTER_COMPONENT(FakeRoad)
ENGINE_REGISTER_COMPONENT(FakeRoadSpawner)
ENGINE_REGISTER_COMPONENT(FakeRoadMovement)
ENGINE_REGISTER_COMPONENT(FakeMovementSwitcher)
ENGINE_REGISTER_COMPONENT(FakeEndPlatform)
ENGINE_REGISTER_COMPONENT(FakeFighter)
ENGINE_REGISTER_COMPONENT(FakeContainer)
ENGINE_REGISTER_COMPONENT(FakeCharacterSpawner)
ENGINE_REGISTER_COMPONENT(FakeBossPusher)
ENGINE_REGISTER_COMPONENT(FakeMoneyInitializer)
ENGINE_REGISTER_COMPONENT(FakeNewMonster)
ENGINE_REGISTER_COMPONENT(FakeWinMenu)
ENGINE_REGISTER_COMPONENT(FakeAnalytics)
ENGINE_REGISTER_ASSET(FakeMonsterSelection)
