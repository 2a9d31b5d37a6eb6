/*
 * Plays level starts against a scripted store and checks which levels ask for a review, what is
 * announced and what is saved. Load saves a level record and loads the scene, whose first tick
 * decides whether to prompt. Play goes on to answer the request and end the card, with a tick
 * after each step so that the native menu's routine can take it up. The last prompted level and
 * the can't-show key sit in PlayerPrefs and outlast a scene load, so the order in which levels are
 * played matters.
 */
#include <engine/core/GameObject.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/ScriptedStoreReview.h>
#include <engine/services/Services.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/SavedRecords.h>
#include <game/rateus/NativeRateUsMenu.h>
#include <game/rateus/RateUsInitializer.h>
#include <game/rateus/RateUsMenu.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace game {
namespace {

using engine::PlayerPrefs;

// The level scene's rate-us wiring, with the game's own panel beside the store's card. The
// panel's "Close" clip ends by turning the panel off.
constexpr const char* Scene = R"({"kind":"scene","objects":[
  {"name":"Setup","components":[{"type":"LevelInitializer","id":"levels","fields":{"_levels":"assets/Levels"}}]},
  {"name":"Hub","components":[{"type":"LevelEvents","id":"hub"}]},
  {"name":"RateUs","components":[{"type":"NativeRateUsMenu","id":"native"},
    {"type":"RateUsInitializer","fields":{"_levelInitializer":"@levels","_rateUsMenu":"@native",
                                         "_customMenu":"@panel","_levelEvents":"@hub"}}]},
  {"name":"Panel","active":false,"components":[{"type":"Animator","fields":{"_controller":"animators/RateUs"}},
                                                {"type":"RateUsMenu","id":"panel"}]}]})";

constexpr const char* Controller = R"({"kind":"asset","type":"AnimatorControllerAsset","fields":{
  "name":"RateUs","parameters":[],
  "clips":[{"name":"Idle","length":1,"loop":true,"curves":[]},
           {"name":"Close","length":0.25,"loop":false,"curves":[],"events":[{"time":0.25,"functionName":"TurnOffMenu"}]}],
  "layers":[{"name":"Base","defaultState":"Idle","states":[{"name":"Idle","clip":"Idle"},{"name":"Close","clip":"Close"}]}]}})";

enum class Store { Grants, Refuses };

class RateUsTest : public ::testing::Test {
 protected:
  // The services take ownership of the scripted store and the fixture keeps only a reference, so
  // `store` must not be used once the destructor has called Reset.
  RateUsTest() : store(engine::Services::Install(std::make_unique<engine::ScriptedStoreReview>())) {
    fx.content().Write("assets/Levels.json", R"({"kind":"asset","type":"Levels","fields":{"_levels":[{"_stage":0,"_category":0}]}})");
    fx.content().Write("animators/RateUs.json", Controller);
    fx.content().Write("scenes/Level.json", Scene);
  }
  ~RateUsTest() override { engine::Services::Reset(); }

  void Load(int level) {
    JsonSaveLoad().Save(LevelRecord{level, 0});
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Level", &error)) << error;
    // Counting starts over for each load, and the new connection replaces the one to the previous
    // scene's hub. It is made before the first tick, in which a prompt is announced.
    shows = 0;
    _show = testkit::Get<LevelEvents>(fx, "Hub")->ShowRateUs.Connect([this] { ++shows; });
  }

  /// Plays the level's start, answering a review request the way `answer` says. True when
  /// the level asked the store.
  bool Play(int level, Store answer = Store::Grants) {
    // The store's log runs on across loads, so a prompt shows as a rise in the count, not as a
    // count above zero.
    const size_t before = store.Count("RequestReviewFlow");
    Load(level);
    fx.Tick();
    if (store.Count("RequestReviewFlow") == before) return false;
    store.AnswerRequest(answer == Store::Grants);
    fx.Tick();
    if (answer == Store::Grants) {
      EXPECT_TRUE(store.FinishLaunch()) << "level " << level << ": the card is launched after the grant";
      fx.Tick();
    }
    return true;
  }

  // Both ends are included. Each request is granted, so a prompt moves the saved last level and
  // decides the later ones: after 4 come 14 and 24.
  std::vector<int> PromptingLevels(int from, int to) {
    std::vector<int> prompted;
    for (int n = from; n <= to; ++n)
      if (Play(n)) prompted.push_back(n);
    return prompted;
  }

  testkit::WorldFixture fx;
  engine::ScriptedStoreReview& store;
  int shows = 0;

 private:
  engine::Connection _show;
};

TEST_F(RateUsTest, AFreshStorePromptsAtLevelFourThenTenLevelsAfterEachAcceptedPrompt) {
  EXPECT_EQ(PromptingLevels(1, 4), (std::vector<int>{4}));
  // GetString returns its fallback for a key that holds an integer, so getting "<int>" back means
  // no string was stored.
  EXPECT_EQ(PlayerPrefs::GetString("LastOpenLevelKey", "<int>"), "<int>") << "stored as an integer";
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenLevelKey", -1), 4);
  EXPECT_EQ(PromptingLevels(5, 25), (std::vector<int>{14, 24}));
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenLevelKey", -1), 24);
  EXPECT_FALSE(PlayerPrefs::HasKey("RateUsCantShowKey")) << "the store never says the player rated";
  EXPECT_EQ(store.Operations().size(), 6u) << "one request and one launch per prompt";
}

TEST_F(RateUsTest, EachPromptIsAnnouncedOnTheHubAsItStartsAndTheTokenLastsUntilTheCardEnds) {
  Load(4);
  fx.Tick();
  EXPECT_EQ(shows, 1) << "announced before the store answers";
  auto* native = testkit::Get<NativeRateUsMenu>(fx, "RateUs");
  store.AnswerRequest(true);
  EXPECT_FALSE(PlayerPrefs::HasKey("LastOpenLevelKey")) << "the routine takes the answer up in the next frame";
  fx.Tick();
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenLevelKey", -1), 4);
  ASSERT_NE(store.Last("LaunchReviewFlow"), nullptr);
  EXPECT_EQ(store.Last("LaunchReviewFlow")->args, (std::vector<std::string>{"1"})) << "launched with the store's token";
  EXPECT_TRUE(native->HasReviewToken());
  store.FinishLaunch();
  fx.Tick();
  EXPECT_FALSE(native->HasReviewToken());
  EXPECT_EQ(shows, 1);
}

TEST_F(RateUsTest, ARefusedRequestLeavesTheLastLevelSoLevelFourAndElevenPromptAgain) {
  EXPECT_TRUE(Play(4, Store::Refuses));
  EXPECT_EQ(shows, 1) << "the hub already announced the prompt";
  EXPECT_EQ(store.Count("LaunchReviewFlow"), 0u);
  EXPECT_FALSE(PlayerPrefs::HasKey("LastOpenLevelKey"));
  // Level 4 asks every time it is played; with the default last level 1, level 11 asks.
  EXPECT_TRUE(Play(4, Store::Refuses));
  // These requests are granted, unlike the two before. Levels 5 to 10 stay quiet, 11 is 1 + 10,
  // and accepting it saves 11.
  EXPECT_EQ(PromptingLevels(5, 11), (std::vector<int>{11}));
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenLevelKey", -1), 11);
}

TEST_F(RateUsTest, OnceTheCantShowKeyExistsWithAnyValueNoLevelPrompts) {
  // The plus turns each lambda into a plain function pointer, which gives the list one element
  // type. The values 0 and "no" both read like a refusal to block, so they show that the key's
  // presence alone counts.
  for (auto set : {+[] { PlayerPrefs::SetInt("RateUsCantShowKey", 0); },
                   +[] { PlayerPrefs::SetString("RateUsCantShowKey", "no"); }}) {
    PlayerPrefs::DeleteAll();
    set();
    EXPECT_EQ(PromptingLevels(1, 30), (std::vector<int>{}));
    EXPECT_EQ(store.calls().size(), 0u);
  }
}

TEST_F(RateUsTest, ThePanelsSureAsksTheStoreClosesAndStopsPromptingForGood) {
  Load(7);
  fx.Tick();
  auto* panel = testkit::Get<RateUsMenu>(fx, "Panel");
  ASSERT_NE(panel, nullptr);
  panel->Open();
  EXPECT_TRUE(panel->gameObject()->activeSelf());
  EXPECT_EQ(shows, 1);
  // This empties the log but not the request that Open left unanswered. That one is granted below
  // together with the sure's, which makes two launches.
  store.ClearCalls();
  panel->OnSureButtonClick();
  EXPECT_EQ(PlayerPrefs::GetInt("RateUsCantShowKey", -1), 1);
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenLevelKey", -1), 7);
  // Twice the 0.25 seconds of the Close clip, whose event at its end calls TurnOffMenu.
  fx.RunFor(0.5f);
  EXPECT_FALSE(panel->gameObject()->activeSelf()) << "the closing clip's end turns the panel off";
  // The store answers after the panel went: its card is still launched and ended.
  while (store.AnswerRequest(true)) {
  }
  // No tick lies between the answers and this count: the panel launches its card from within the
  // answer, where the native menu waits for the next frame.
  EXPECT_EQ(store.Count("LaunchReviewFlow"), 2u) << "the open's request and the sure's";
  EXPECT_TRUE(panel->HasReviewToken());
  while (store.FinishLaunch()) {
  }
  EXPECT_FALSE(panel->HasReviewToken());
  EXPECT_EQ(PromptingLevels(4, 30), (std::vector<int>{}));
}

TEST_F(RateUsTest, ThePanelsNopeClosesAndCountsAsAPromptWithoutRating) {
  Load(9);
  fx.Tick();
  auto* panel = testkit::Get<RateUsMenu>(fx, "Panel");
  panel->Open();
  store.ClearCalls();
  panel->OnNopeButtonClick();
  EXPECT_EQ(store.Count("RequestReviewFlow"), 0u);
  EXPECT_EQ(PlayerPrefs::GetInt("LastOpenLevelKey", -1), 9);
  EXPECT_FALSE(PlayerPrefs::HasKey("RateUsCantShowKey"));
  fx.RunFor(0.5f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  // Nope saved level 9, so the next prompt is due at 9 + 10 = 19 and levels 10 to 18 stay quiet.
  EXPECT_EQ(PromptingLevels(10, 19), (std::vector<int>{19}));
}

}  // namespace
}  // namespace game
