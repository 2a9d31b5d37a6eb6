/*
 * Checks that a spawner puts a copy of a fighter into its container and that the container
 * announces it. Spawn takes a template or an existing fighter, makes the copy a child of the
 * container and raises CharacterInitialized, which listeners hear directly or through the
 * IFighterContainer contract. A source that can't give a fighter leaves the container empty and
 * logs an error.
 */
#include "FightFakes.h"

#include <game/fight/Character.h>
#include <game/fight/CharacterContainer.h>
#include <game/fight/CharacterSpawner.h>

#include <engine/core/Assets.h>

using fighttest::Get;
using game::Character;
using game::CharacterContainer;
using game::CharacterSpawner;

namespace {

// The spawner finds its container through the id, and the container starts without a fighter.
const char* kScene = R"({"kind":"scene","objects":[
  {"name":"Container","id":"c","components":[{"type":"CharacterContainer","id":"cc"}]},
  {"name":"Spawner","components":[{"type":"CharacterSpawner","fields":{"_container":"@cc"}}]}]})";

}  // namespace

TEST(CharacterSpawner, CopiesTheTemplateIntoTheContainerAndAnnouncesTheFighter) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Boss.json", R"({"kind":"template","root":{"name":"Boss",
    "components":[{"type":"Character","fields":{"_name":"Big","_maxHealth":40}}]}})");
  fighttest::LoadScene(fx, kScene);
  auto* container = Get<CharacterContainer>(fx, "Container");
  std::vector<Character*> announced;
  container->CharacterInitialized.Subscribe([&](Character* c) { announced.push_back(c); });
  // The level flow hears the same moment through its contract.
  int heardByFlow = 0;
  game::IFighterContainer* flow = container;
  // Counts only calls that bring a fighter, so a null passed through the contract would show as a
  // missing one.
  engine::Connection heard =
      flow->SubscribeCharacterInitialized([&](game::IFighter* f) { heardByFlow += f != nullptr; });

  Get<CharacterSpawner>(fx, "Spawner")->Spawn(engine::Resources::LoadAt<engine::Template>("templates/Boss"));

  ASSERT_EQ(announced.size(), 1u);
  Character* boss = announced[0];
  EXPECT_EQ(container->character(), boss);
  EXPECT_EQ(boss->transform()->parent(), container->transform());
  EXPECT_EQ(boss->Health(), 40) << "the copy was created before it was announced";
  EXPECT_EQ(heardByFlow, 1);
  // After this the contract's count must stay at 1 while the direct listener goes on to 2.
  heard.Disconnect();
  // A living fighter serves as the source here, and it has to be copied, not moved or announced
  // again.
  Get<CharacterSpawner>(fx, "Spawner")->Spawn(boss);
  EXPECT_EQ(heardByFlow, 1);
  EXPECT_EQ(announced.size(), 2u);
  EXPECT_NE(announced[1], boss) << "a second spawn is a new copy";
}

TEST(CharacterSpawner, ATemplateWithoutAFighterSpawnsNothingAndSaysWhy) {
  testkit::WorldFixture fx;
  fx.content().Write("templates/Rock.json", R"({"kind":"template","root":{"name":"Rock"}})");
  fighttest::LoadScene(fx, kScene);
  auto* container = Get<CharacterContainer>(fx, "Container");
  int announced = 0;
  container->CharacterInitialized.Subscribe([&](Character*) { ++announced; });

  Get<CharacterSpawner>(fx, "Spawner")->Spawn(engine::Resources::LoadAt<engine::Template>("templates/Rock"));
  // Spawn accepts a fighter as well as a template, so the cast says which of the two is null.
  Get<CharacterSpawner>(fx, "Spawner")->Spawn(static_cast<const engine::Template*>(nullptr));

  EXPECT_EQ(announced, 0);
  // The rejected copy must not stay behind under the container. Each of the two calls logs one
  // error, the first for the template without a fighter.
  EXPECT_EQ(container->transform()->childCount(), 0);
  EXPECT_EQ(fx.errorCount(), 2);
  EXPECT_NE(fx.logLines()[0].find("has no Character"), std::string::npos) << fx.logLines()[0];
}
