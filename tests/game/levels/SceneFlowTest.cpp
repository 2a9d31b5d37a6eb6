/*
 * Plays the start scene, scene changes and the level's setup in a real world built from content
 * files written for the test. Saved progress picks a catalogue entry, the entry leads to a scene,
 * and the Game component in that scene drives fake spawners that note their calls in a shared
 * list. The tests then read that list, the active scene's name and the stored progress. Content
 * and saved progress have to be written before the scene that reads them is opened, and a
 * requested scene change shows only after the world has ticked.
 */
#include <engine/anim/Animator.h>
#include <engine/core/Time.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/Game.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/Level.h>
#include <game/levels/LevelInitializer.h>
#include <game/levels/SceneLoader.h>
#include <gtest/gtest.h>

#include "Fakes.h"
#include "LevelContent.h"
#include "testkit/WorldFixture.h"

using engine::PlayerPrefs;
using engine::SceneManager;
using namespace game;
using namespace leveltest;

namespace {

using Strings = std::vector<std::string>;

// Switches for the variants of the level scene. Callers name just the switches they change, as in
// {.bossSpawner = false}, and the rest keep the values below.
struct LevelScene {
  // Decides only whether Game gets a reference to the boss spawner; the BossSpawner object is in
  // the scene either way.
  bool bossSpawner = true;
  int fade = 0;  // 0: no overlay, 1: an animator without a controller, 2: the fade controller
  // False points Game at the GroundOnly asset, which has no _air member.
  bool airMonster = true;
};

// Builds the scene as JSON text. A component's "id" gives it a name, and "@" plus that name in
// another component's field refers to it, so an id and its references have to change together.
std::string LevelObjects(const LevelScene& s) {
  std::string loader = R"({"type":"SceneLoader","id":"loader","fields":{"_levelInitializer":"@init")";
  // Without an overlay the _animator field is left out altogether, since a reference to "@fade"
  // would have no component to point to.
  if (s.fade > 0) loader += R"(,"_animator":"@fade")";
  loader += "}}";
  std::string game = R"({"type":"Game","fields":{"_levelInitializer":"@init","_glormProducts":")" +
                     std::string(s.airMonster ? "assets/Monsters" : "assets/GroundOnly") +
                     R"(","_roadSpawner":"@road","_glormSpawner":"@glormSpawner","_winMenu":"@win")";
  if (s.bossSpawner) game += R"(,"_bossSpawner":"@bossSpawner")";
  game += "}}";
  // WinMenu starts inactive, so a lookup has to ask for inactive objects to find its components.
  std::string children =
      R"({"name":"Road","components":[{"type":"FakeRoadSpawner","id":"road"}]},
         {"name":"GlormSpawner","components":[{"type":"FakeCharacterSpawner","id":"glormSpawner"}]},
         {"name":"BossSpawner","components":[{"type":"FakeCharacterSpawner","id":"bossSpawner"}]},
         {"name":"WinMenu","active":false,"components":[{"type":"FakeWinMenu","id":"win"},{"type":"FakeNewMonster"}]})";
  if (s.fade == 1) children += R"(,{"name":"Fade","components":[{"type":"Animator","id":"fade"}]})";
  if (s.fade == 2)
    children +=
        R"(,{"name":"Fade","components":[{"type":"Animator","id":"fade","fields":{"_controller":"animators/Fade"}}]})";
  return R"({"name":"Level","components":[{"type":"LevelInitializer","id":"init","fields":{"_levels":"assets/Levels"}},)" +
         loader + "," + game + R"(],"children":[)" + children + "]}";
}

// Level 1 is a ground level with a boss, level 2 an air bonus level, level 3 an arena.
void WriteGame(const testkit::TempDir& content) {
  WriteTemplate(content, "GroundRoad", 0);
  WriteTemplate(content, "AirRoad", 1);
  WriteTemplate(content, "Boss");
  WriteTemplate(content, "GroundMonster");
  WriteTemplate(content, "AirMonster");
  WriteCatalogue(content, "Levels",
                 {Entry(0, "templates/GroundRoad", "templates/Boss"), Entry(6, "templates/AirRoad", "", 1),
                  Entry(14, "templates/GroundRoad", "", 3)});
  content.Write("assets/Monsters.json", R"({"kind":"asset","type":"FakeMonsterSelection","fields":
      {"_ground":"templates/GroundMonster","_air":"templates/AirMonster"}})");
  content.Write("assets/GroundOnly.json", R"({"kind":"asset","type":"FakeMonsterSelection","fields":
      {"_ground":"templates/GroundMonster"}})");
  // The scenes match the catalogue entries in order: index 0 plays Level1, index 1 BonusLevel1 and
  // index 2 IO_Level_City. Level1 is the one that keeps its boss spawner reference.
  WriteScene(content, "Level1", LevelObjects({}));
  WriteScene(content, "BonusLevel1", LevelObjects({.bossSpawner = false}));
  WriteScene(content, "IO_Level_City", LevelObjects({.bossSpawner = false}));
  WriteScene(content, "Shop", R"({"name":"ShopRoot"})");
  // The overlay rests on a one-second clip and fades when triggered.
  content.Write("animators/Fade.json", R"({"kind":"asset","type":"AnimatorControllerAsset","fields":{
      "parameters":[{"name":"StartFade","type":"Trigger"}],
      "clips":[{"name":"clear","length":1,"loop":true},{"name":"fade","length":1}],
      "layers":[{"name":"Base","states":[
        {"name":"Clear","clip":"clear","transitions":[
          {"destination":"Fade","duration":0,"conditions":[{"mode":"If","parameter":"StartFade"}]}]},
        {"name":"Fade","clip":"fade"}]}]}})");
  WriteScene(content, "Start", R"({"name":"Start","components":[
      {"type":"LevelInitializer","id":"init","fields":{"_levels":"assets/Levels"}},
      {"type":"SceneLoader","id":"loader","fields":{"_levelInitializer":"@init"}},
      {"type":"FakeAnalytics","id":"analytics"},
      {"type":"StartScene","fields":{"_levelInitializer":"@init","_sceneLoader":"@loader","_amplitudeAnalytics":"@analytics"}}]})");
}

struct FlowWorld {
  testkit::WorldFixture fx;
  FlowWorld() {
    WriteGame(fx.content());
    // The call list outlives a single test, so entries from an earlier one would spoil the counts.
    Calls().clear();
  }
  // A failed ASSERT returns from Open only; the calling test carries on after it.
  void Open(const std::string& scene) { ASSERT_TRUE(fx.world().LoadSceneNow(scene)) << scene; }
  // Looked up afresh on each call because a scene change replaces the loader; a pointer kept from
  // before the change must not be used after it.
  SceneLoader* loader() { return engine::FindObjectOfType<SceneLoader>(); }
  // The "(none)" fallback tells a key that was never stored from one that holds text.
  std::string storedLevel() { return PlayerPrefs::GetString(JsonSaveLoad::SavedLevelKey, "(none)"); }
  int Count(const std::string& call) { return static_cast<int>(std::count(Calls().begin(), Calls().end(), call)); }
};

}  // namespace

TEST(StartSceneTest, TheFirstLaunchWipesTheStoreThenEveryLaunchLoadsTheSavedLevelsScene) {
  FlowWorld w;
  PlayerPrefs::SetString("Leftover", "from an old install");
  // Index 2 would lead to IO_Level_City, so ending up in Level1 proves that the wipe came before
  // the level was chosen.
  JsonSaveLoad().Save(LevelRecord{3, 2});
  w.Open("Start");
  // Something read the progress before the wipe; the start scene must not go by it.
  ASSERT_EQ(engine::FindObjectOfType<LevelInitializer>()->Initialize()->number(), 3);
  w.fx.Tick(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "Level1");
  EXPECT_FALSE(PlayerPrefs::HasKey("Leftover"));
  // This flag is what makes the next launch keep the store.
  EXPECT_EQ(PlayerPrefs::GetInt("IsFirstStart"), 1);
  EXPECT_EQ(w.Count("game start"), 1);

  // Second launch: the store is kept, and the saved level decides the scene.
  w.fx.Restart();
  PlayerPrefs::SetString("Leftover", "kept now");
  // The number 5 lies beyond the three catalogue entries; the stored index 1 is what leads to
  // BonusLevel1.
  JsonSaveLoad().Save(LevelRecord{5, 1});
  w.Open("Start");
  w.fx.Tick(3);
  EXPECT_EQ(SceneManager::activeSceneName(), "BonusLevel1");
  EXPECT_EQ(PlayerPrefs::GetString("Leftover"), "kept now");
  EXPECT_EQ(w.storedLevel(), R"({"_number":5,"_index":1})") << "loading the saved level saves nothing";
  // The restart does not clear the call list, so the count covers both launches.
  EXPECT_EQ(w.Count("game start"), 2);
  EXPECT_EQ(w.fx.errorCount(), 0);
}

// A key of the wrong kind still proves that the game ran before, so wiping would destroy a real
// save. The start scene has to tell "not stored" from "stored but not an integer".
TEST(StartSceneTest, AFirstStartKeyThatIsStoredButUnreadableKeepsTheSaveWithAWarning) {
  struct Case {
    const char* name;
    void (*store)();
  };
  const Case cases[] = {
      {"stored as text", [] { PlayerPrefs::SetString("IsFirstStart", "1"); }},
      {"stored as a float", [] { PlayerPrefs::SetFloat("IsFirstStart", 1.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FlowWorld w;
    // Stored before the restart, so the launch under test finds the odd value already in place.
    c.store();
    PlayerPrefs::SetString("Leftover", "the player's");
    JsonSaveLoad().Save(LevelRecord{5, 1});
    w.fx.Restart();
    w.Open("Start");
    w.fx.Tick(3);
    // Had the store been wiped, the progress would start over and the scene would be Level1.
    EXPECT_EQ(SceneManager::activeSceneName(), "BonusLevel1");
    EXPECT_EQ(PlayerPrefs::GetString("Leftover"), "the player's");
    EXPECT_EQ(w.storedLevel(), R"({"_number":5,"_index":1})");
    EXPECT_NE(PlayerPrefs::KindOf("IsFirstStart"), PlayerPrefs::Kind::Int) << "what is stored stays as it is";
    const auto& lines = w.fx.logLines();
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const std::string& l) {
      return l.find("\"IsFirstStart\" is stored but is not an integer") != std::string::npos;
    }));
    EXPECT_EQ(w.fx.errorCount(), 0);
  }
}

TEST(SceneLoaderTest, TheNextLevelIsSavedWithItsUnlockProgressAndLoadedOnceHoweverOftenAsked) {
  FlowWorld w;
  w.Open("Level1");
  SceneLoader* loader = w.loader();
  EXPECT_FALSE(loader->LoadSceneIsActive());
  // The first request wins. The second call would otherwise go on to a later level, and
  // LoadLevelBy(3) would replace the saved level 2, but both are ignored while a load is pending.
  loader->LoadNextLevel();
  loader->LoadNextLevel();
  loader->LoadLevelBy(3);
  EXPECT_TRUE(loader->LoadSceneIsActive());
  EXPECT_EQ(w.storedLevel(), R"({"_number":2,"_index":1})");
  EXPECT_EQ(w.Count("save unlock progress"), 1);
  w.fx.Tick(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "BonusLevel1");

  // Past the end of the catalogue the first entry plays again.
  engine::FindObjectOfType<SceneLoader>()->LoadLevelBy(4);
  w.fx.Tick(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Level1");
  // The number goes on counting while the index returns to the start: level 4 of a three-entry
  // catalogue is stored as number 4 with index 0.
  EXPECT_EQ(w.storedLevel(), R"({"_number":4,"_index":0})");
}

TEST(SceneLoaderTest, RestartAndShopChangeSceneWithoutSavingAndLevelZeroIsIgnored) {
  FlowWorld w;
  w.Open("Level1");
  // Level numbers start at 1, so zero and negative ones have no entry and must not even mark a
  // load as pending.
  w.loader()->LoadLevelBy(0);
  w.loader()->LoadLevelBy(-3);
  EXPECT_FALSE(w.loader()->LoadSceneIsActive());

  w.loader()->Restart();
  w.fx.Tick(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Level1");
  // The scene's name is Level1 before and after, so it cannot prove a reload; a second road can,
  // one from opening the scene and one from the restart.
  EXPECT_EQ(w.Count("spawn road:GroundRoad"), 2) << "the level scene was built again";
  EXPECT_FALSE(PlayerPrefs::HasKey(JsonSaveLoad::SavedLevelKey));
  EXPECT_EQ(w.Count("save unlock progress"), 0);

  w.loader()->LoadShop();
  w.fx.Tick(2);
  EXPECT_EQ(SceneManager::activeSceneName(), "Shop");
  EXPECT_FALSE(PlayerPrefs::HasKey(JsonSaveLoad::SavedLevelKey));
}

TEST(SceneLoaderTest, TheFadeOverlayDelaysTheLoadBySecondsPerPlayingClip) {
  // Without an overlay, or with an animator that has no controller and so plays no clip, the shop
  // is there after one step of 0.02 s. With the fade controller one clip plays, and the change has
  // to fall between 0.9 s and 1.1 s.
  struct Case {
    int fade;
    float notYet;    // seconds after which the old scene is still there
    float loadedBy;  // seconds after which the new one is
  } cases[] = {{0, 0.0f, 0.02f}, {1, 0.0f, 0.02f}, {2, 0.9f, 1.1f}};
  for (auto& c : cases) {
    FlowWorld w;
    // Replaces the Level1 scene that FlowWorld has just written, which works only because it has
    // not been opened yet.
    WriteScene(w.fx.content(), "Level1", LevelObjects({.fade = c.fade}));
    w.Open("Level1");
    w.loader()->LoadShop();
    if (c.fade == 2) {
      // The trigger takes effect when the animator is updated, so one tick has to pass before the
      // state can be read.
      w.fx.Tick(1);
      EXPECT_TRUE(engine::FindObjectOfType<engine::Animator>()->GetCurrentAnimatorStateInfo(0).IsName("Fade"));
    }
    if (c.notYet > 0) {
      w.fx.RunFor(c.notYet, 0.02f);
      EXPECT_EQ(SceneManager::activeSceneName(), "Level1") << "fade " << c.fade;
    }
    w.fx.RunFor(c.loadedBy - c.notYet, 0.02f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Shop") << "fade " << c.fade;
  }
}

TEST(GameTest, BuildsTheRoadWhenCreatedThenTheBossAndTheMonsterOfTheLevelsKind) {
  struct Case {
    int level;
    const char* scene;
    Strings calls;
  } cases[] = {
      {1, "Level1", {"initialize monsters", "spawn road:GroundRoad", "BossSpawner:Boss", "GlormSpawner:GroundMonster"}},
      {2, "BonusLevel1", {"initialize monsters", "spawn road:AirRoad", "GlormSpawner:AirMonster"}},
      {3, "IO_Level_City", {"initialize monsters", "spawn road:GroundRoad", "GlormSpawner:GroundMonster"}},
  };
  for (auto& c : cases) {
    FlowWorld w;
    // The index is the number less one, so level 3 picks the entry at index 2.
    JsonSaveLoad().Save(LevelRecord{c.level, c.level - 1});
    w.Open(c.scene);
    // No tick has run yet, so these first two calls come from loading the scene itself. The road
    // has to be there before the boss and the monster are spawned on the first tick.
    EXPECT_EQ(Calls(), Strings(c.calls.begin(), c.calls.begin() + 2)) << "when created: " << c.scene;
    w.fx.Tick(1);
    EXPECT_EQ(Calls(), c.calls) << c.scene;
    w.fx.Tick(5);
    EXPECT_EQ(Calls(), c.calls) << "spawned once: " << c.scene;
  }
}

TEST(GameTest, AnAirLevelWithoutAnAirMonsterStillGetsAMonster) {
  FlowWorld w;
  WriteScene(w.fx.content(), "BonusLevel1", LevelObjects({.bossSpawner = false, .airMonster = false}));
  JsonSaveLoad().Save(LevelRecord{2, 1});
  w.Open("BonusLevel1");
  w.fx.Tick(1);
  // The ground monster steps in when the selection has no air monster, so the level is never left
  // without one.
  EXPECT_EQ(w.Count("GlormSpawner:GroundMonster"), 1);
  EXPECT_EQ(w.fx.errorCount(), 0);
}

TEST(GameTest, CountsCollisionsAndKeepsTheAnnouncedMultiplierInTheScenesProgress) {
  FlowWorld w;
  w.Open("Level1");
  w.fx.Tick(1);
  auto* road = engine::FindObjectOfType<FakeRoadSpawner>();
  // Passing true includes inactive objects, and the win menu is inactive until a win.
  auto* menu = engine::FindObjectOfType<FakeWinMenu>(true);
  road->ChangedNumberCollision.Raise();
  road->ChangedNumberCollision.Raise();
  menu->MultiplierReceived.Raise(3);
  menu->MultiplierReceived.Raise(5);
  std::shared_ptr<Level> level = engine::FindObjectOfType<LevelInitializer>()->Initialize();
  EXPECT_EQ(level.get(), engine::FindObjectOfType<Game>()->level()) << "one progress per scene";
  EXPECT_EQ(level->numberOfCollisions(), 2);
  // The last announced multiplier replaces the one before it: 3 then 5 leaves 5, not 8. Collisions
  // add up instead.
  EXPECT_EQ(level->multiplier(), 5);

  // A disabled Game must stop listening, so the events raised after this leave 2 and 5 unchanged.
  engine::FindObjectOfType<Game>()->SetEnabled(false);
  road->ChangedNumberCollision.Raise();
  menu->MultiplierReceived.Raise(7);
  EXPECT_EQ(level->numberOfCollisions(), 2);
  EXPECT_EQ(level->multiplier(), 5);
}

TEST(GameTest, LosingFocusFreezesTheLevelAndRegainingItResumesAtNormalSpeed) {
  FlowWorld w;
  w.Open("Level1");
  w.fx.Tick(1);
  const double before = engine::Time::time();
  w.fx.world().SendFocus(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  w.fx.Tick(10);
  // Exact equality of doubles is right here: at time scale 0 each tick adds nothing, so no
  // rounding can creep in.
  EXPECT_EQ(engine::Time::time(), before);
  w.fx.world().SendFocus(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  w.fx.Tick(10);
  EXPECT_GT(engine::Time::time(), before);
}
