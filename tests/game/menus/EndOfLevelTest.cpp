// The end-of-level flow with the real menus, ad policy, wallet and scene loader in a small
// scene; the ad network, the fighters and the road's end are stand-ins.
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/levels/FightContracts.h>
#include <game/levels/FlowContracts.h>
#include <game/levels/IMoneyMultiplier.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/Level.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/RoadContracts.h>
#include <game/levels/SavedRecords.h>
#include <game/menus/EndGameCanvas.h>
#include <game/menus/LoseMenu.h>
#include <game/menus/WinMenu.h>
#include <game/monetisation/AdsSettings.h>
#include <gmock/gmock.h>

#include "testkit/SceneLookup.h"
#include "testkit/TestEvent.h"
#include "testkit/WorldFixture.h"

namespace {

using namespace NerrinPlugin::Ads;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One list shared by the ad fake, the level fakes and the signal handlers added in Enter, so a
// test can check the order of calls across separate objects. It is global and outlives tests and
// scene loads, which is why the fixture's constructor and Enter both empty it.
std::vector<std::string> g_journal;

// The ad network: says what is loaded, notes every request and answers when told to.
class ScriptedAds : public engine::Component, public IBannerSource, public IInterstitialSource, public IRewardedSource {
  ENGINE_TYPE(ScriptedAds)
 public:
  // Read again at every query, so a test may change it after Enter, as long as it does so before
  // the event that makes the flow ask.
  bool interstitialLoaded = true;
  bool rewardedLoaded = true;
  // The answer owed to the last rewarded request; empty when no video is under way. A second
  // request before EndVideo would replace it.
  RewardedCallback pending;

  // Neither ending happens by itself: once an interstitial is requested, the flow stays behind it
  // until a test calls one of these two.
  void CloseInterstitial() { IInterstitialSource::Raise(IInterstitialSource::OnComplete); }
  void FailInterstitial() { IInterstitialSource::Raise(IInterstitialSource::OnFailure); }
  void EndVideo(RewardedVideoResult result) {
    // The callback is taken out and the field cleared before the call, because the answer may
    // itself request another video; clearing afterwards would wipe that new callback. The explicit
    // nullptr is needed since a moved-from std::function has no specified state. With nothing
    // pending the call does nothing.
    RewardedCallback answer = std::move(pending);
    pending = nullptr;
    if (answer) answer(result);
  }

 protected:
  // The banner part reports itself ready but not shown and swallows its commands without a journal
  // entry, so banner traffic cannot upset the exact lists the tests compare.
  bool BannerIsInitialized() const override { return true; }
  bool BannerIsLoaded() const override { return true; }
  bool BannerIsShown() const override { return false; }
  std::string BannerSdkName() const override { return "Scripted"; }
  engine::Rect BannerCurrentRect() const override { return {0, 0, 1, 1}; }
  void BannerInit(PlacementCheck) override {}
  void BannerLoad(BannerLocation) override {}
  void BannerShow(const std::string&) override {}
  void BannerHide() override {}
  void BannerToggleActive(bool) override {}
  bool InterstitialIsInitialized() const override { return true; }
  bool InterstitialIsLoaded() const override { return interstitialLoaded; }
  std::string InterstitialSdkName() const override { return "Scripted"; }
  void InterstitialInit(PlacementCheck) override {}
  void InterstitialLoad() override {}
  // Only notes the request. The placement in the entry is the network's own, "interstitial"; the
  // reason for the ad, such as Win or Lose, comes separately through InterstitialStarted.
  void InterstitialShow(const std::string& placement) override { g_journal.push_back("interstitial(" + placement + ")"); }
  bool RewardedIsInitialized() const override { return true; }
  bool RewardedIsLoaded() const override { return rewardedLoaded; }
  std::string RewardedSdkName() const override { return "Scripted"; }
  void RewardedInit(PlacementCheck) override {}
  void RewardedLoad() override {}
  // Keeps the callback instead of answering inside the call, so the tests can look at the state
  // while the video is still running and then pick its result.
  void RewardedShow(const std::string& placement, RewardedCallback callback) override {
    g_journal.push_back("rewarded(" + placement + ")");
    pending = std::move(callback);
  }
};

// The monster (its container and its fighter), the road's end and the money bands.
class FakeLevel final : public engine::Component,
                        public game::IFighter,
                        public game::IFighterContainer,
                        public game::IEndPlatform,
                        public game::IMoneyMultiplier,
                        public game::IGlormReviver {
  ENGINE_TYPE(FakeLevel)
 public:
  // Tests raise these by hand to drive the level; Revived is also raised by Revive below.
  testkit::TestEvent<> Stunned, Revived, FinishAttacked, Won;
  int multiplier = 1;

  // Holds one handler, so a later subscriber replaces the earlier one, and the returned Connection
  // is a default one with no tie to the stored handler.
  engine::Connection SubscribeCharacterInitialized(std::function<void(game::IFighter*)> handler) override {
    _announce = std::move(handler);
    return {};
  }
  // Passes itself, being both container and fighter. Before anyone has subscribed it silently does
  // nothing, so it must follow the scene load.
  void Spawn() {
    if (_announce) _announce(this);
  }
  engine::EventSink<>& stunned() override { return Stunned; }
  engine::EventSink<>& revived() override { return Revived; }
  engine::EventSink<>& finishAttacked() override { return FinishAttacked; }
  engine::EventSink<>& won() override { return Won; }
  int CalculateMultiplier() const override { return multiplier; }
  // The entry is written before the event goes out, so anything listeners add to the journal would
  // stand after "revive".
  void Revive() override {
    g_journal.push_back("revive");
    Revived.Raise();
  }

 private:
  std::function<void(game::IFighter*)> _announce;
};

// The monster-unlock progress: unlocked (the win menu comes at once) unless told otherwise;
// notes its turn and fills when told.
class FakeUnlock final : public engine::Component, public game::IUnlockProgress {
  ENGINE_TYPE(FakeUnlock)
 public:
  // The defaults take the short way to the win menu. Each scene load builds a new FakeUnlock with
  // these values, so a test must change them after Enter.
  bool unlocked = true, full = false;
  // The completion given to FillProgress; a test calls it to say that the bar has finished
  // filling.
  std::function<void()> fill;
  testkit::TestEvent<> Hided;

  // The entry tells whether ad settings were passed in. When this runs during loading, Enter's
  // clear removes the entry again.
  void Init(game::AdsSettings* ads) override { g_journal.push_back(ads ? "unlock.Init(ads)" : "unlock.Init()"); }
  bool IsUnlocked() const override { return unlocked; }
  bool CanShowUnlockMenu() const override { return full; }
  void AddProgress() override { g_journal.push_back("AddProgress"); }
  void ShowProgressPanel() override { g_journal.push_back("ShowProgressPanel"); }
  void DisableProgressPanel() override { g_journal.push_back("DisableProgressPanel"); }
  // Stored rather than called, so a test can check that the win menu is still closed while the bar
  // fills.
  void FillProgress(std::function<void()> onComplete) override {
    g_journal.push_back("FillProgress");
    fill = std::move(onComplete);
  }
  void ShowUnlockMenu() override { g_journal.push_back("ShowUnlockMenu"); }
  engine::EventSink<>& unlockMenuHided() override { return Hided; }
};

// The scene text below names FakeLevel and FakeUnlock by these type strings, so they have to be
// registered before a scene loads. ScriptedAds is added from code instead.
ENGINE_REGISTER_COMPONENT(ScriptedAds)
ENGINE_REGISTER_COMPONENT(FakeUnlock)
ENGINE_REGISTER_COMPONENT(FakeLevel)

constexpr const char* Levels = R"({"kind":"asset","type":"Levels","fields":{"_levels":[
  {"_stage":0,"_road":"","_boss":"","_category":0},{"_stage":1,"_road":"","_boss":"","_category":0},
  {"_stage":2,"_road":"","_boss":"","_category":0}]}})";

// Win menu: panel, text, money panel, multiply button and the next-level countdown; lose
// menu: a sliding panel with its revive and try-again buttons.
constexpr const char* Scene = R"({"kind":"scene","objects":[
  {"name":"Flow","components":[
    {"type":"LevelInitializer","id":"init","fields":{"_levels":"assets/Levels"}},
    {"type":"FakeLevel","id":"fake"},{"type":"FakeUnlock","id":"unlock"},
    {"type":"LevelEvents","fields":{"_glormContainer":"@fake","_endPlatform":"@fake"}},
    {"type":"SceneLoader","id":"loader","fields":{"_levelInitializer":"@init"}},
    {"type":"AdsSettings","id":"ads"},{"type":"MoneyInitializer","id":"wallet"},{"type":"MoneyOnLevel","id":"coins"}]},
  {"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"},
    {"type":"EndGameCanvas","fields":{"_adsSettings":"@ads","_newMonster":"@unlock","_winMenu":"@win","_loseMenu":"@lose","_timeBeforeAdLaunch":1}}],
   "children":[
    {"name":"Win","components":[{"type":"RectTransform"},
      {"type":"WinMenu","id":"win","fields":{"_moneyInitializer":"@wallet","_moneyOnLevel":"@coins","_moneyMultiplier":"@fake",
        "_sceneLoader":"@loader","_addedMoney":"@amount"}},
      {"type":"WinMenuView","fields":{"_winMenu":"@win","_winMenuPanel":"@panel","_addedMoney":"@money","_winText":"@winText",
        "_multiplyButton":"@multiply","_nextLevelButton":"@next","_pauseBeforeShowMultiplyButton":0.5,"_timeBeforeShowNextButton":3}}],
     "children":[
      {"name":"Panel","id":"panel","active":false,"components":[{"type":"RectTransform"}],"children":[
        {"name":"WinText","components":[{"type":"RectTransform"},{"type":"Text","id":"winText"}]},
        {"name":"Money","id":"money","components":[{"type":"RectTransform"}],"children":[
          {"name":"Amount","components":[{"type":"RectTransform"},{"type":"Text","id":"amount"}]}]},
        {"name":"Multiply","active":false,"components":[{"type":"RectTransform"},{"type":"UIImage"},
          {"type":"Button","id":"multiply","fields":{"_onClick":{"calls":[{"target":"@win","method":"ShowRewardForMultiply"}]}}}]},
        {"name":"Next","components":[{"type":"RectTransform"},{"type":"NextLevelButton","id":"next",
            "fields":{"_timerText":"@timer","_nextLevelButton":"@nextButton"}}],"children":[
          {"name":"Timer","active":false,"components":[{"type":"RectTransform"},{"type":"Text","id":"timer"}]},
          {"name":"Button","active":false,"components":[{"type":"RectTransform"},{"type":"UIImage"},
            {"type":"Button","id":"nextButton","fields":{"_onClick":{"calls":[{"target":"@win","method":"OnNextLevel"}]}}}]}]}]}]},
    {"name":"Lose","components":[{"type":"RectTransform"},
      {"type":"EmergenceAnimation","fields":{"_showSide":2,"_panel":"@losePanel","_duration":0.3}},
      {"type":"LoseMenu","id":"lose","fields":{"_sceneLoader":"@loader","_glormReviver":"@fake","_againButton":"@again",
        "_reviveButton":"@revive","_reviteText":"@reviveTimer","_timeBeforeShowAgainButton":5}}],
     "children":[
      {"name":"Panel","active":false,"components":[{"type":"RectTransform","id":"losePanel"}],"children":[
        {"name":"Revive","components":[{"type":"RectTransform"},{"type":"UIImage"},{"type":"Button","id":"revive"}]},
        {"name":"Timer","components":[{"type":"RectTransform"},{"type":"Text","id":"reviveTimer"}]},
        {"name":"Again","components":[{"type":"RectTransform"},{"type":"UIImage"},{"type":"Button","id":"again"}]}]}]}]}]})";

// Runs one scene under three level names, so a move between levels shows only in the active
// scene's name and the saved record. A test calls Enter first, then sets the ad and unlock
// switches, then raises a level event and lets simulated time run. The ad module survives scene
// loads; the level's objects do not, so Enter looks them up anew.
class EndOfLevelTest : public ::testing::Test {
 protected:
  EndOfLevelTest() {
    g_journal.clear();
    fx.content().Write("assets/Levels.json", Levels);
    for (const char* name : {"Level1", "Level2", "Level3"}) fx.content().Write(std::string("scenes/") + name + ".json", Scene);
    // The plugin's ads module, kept across scene loads.
    auto* module = engine::GameObject::Create("Ads");
    // Without this the first scene load would destroy the module and leave `ads` pointing at a
    // dead object.
    engine::DontDestroyOnLoad(module);
    auto* manager = module->AddComponent<AdsManager>();
    // The scripted source is in place as a child before the manager's Init, so it already exists
    // when the manager starts up.
    ads = engine::GameObject::Create("Scripted", module->transform())->AddComponent<ScriptedAds>();
    manager->Init();
  }

  /// The level of that number (1-based), with its monster spawned; `paidWins` wins paid before.
  void Enter(int number, int coins, int multiplier, int paidWins = 0) {
    // Progress is saved before the load so the scene starts from it: Enter(2, ...) stores number 2
    // with index 1. With `paidWins` at 0 the counter is left untouched, so a test that loops over
    // cases wipes the preferences first.
    game::JsonSaveLoad().Save(game::LevelRecord{number, number - 1});
    if (paidWins > 0) engine::PlayerPrefs::SetInt(game::WinMenu::MultiplierCountKey, paidWins);
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Level" + std::to_string(number), &error)) << error;
    // One frame runs before the lookups and Spawn, so the scene's components have started by the
    // time the monster is announced.
    fx.Tick();
    level = engine::FindObjectOfType<FakeLevel>();
    level->multiplier = multiplier;
    level->Spawn();
    engine::FindObjectOfType<game::MoneyOnLevel>()->Add(coins);
    auto* settings = engine::FindObjectOfType<game::AdsSettings>();
    // These settings belong to the loaded scene, so subscribing on each Enter does not double the
    // entries.
    settings->InterstitialStarted.Subscribe([](const std::string& s) { g_journal.push_back("InterstitialStarted(" + s + ")"); });
    settings->RewardedStarted.Subscribe([](const std::string& s) { g_journal.push_back("RewardedStarted(" + s + ")"); });
    levelEvents = engine::FindObjectOfType<game::LevelEvents>();
    unlock = engine::FindObjectOfType<FakeUnlock>();
    // Drops whatever loading and spawning wrote, so a test's list starts with its own first event.
    g_journal.clear();
    // One handler serves both events and compares addresses to choose the name. `e` is captured by
    // value because the loop variable changes on the next round.
    for (auto* e : {&levelEvents->LevelWon, &levelEvents->LevelLost})
      e->Subscribe([e, this] { g_journal.push_back(e == &levelEvents->LevelWon ? "LevelWon" : "LevelLost"); });
  }

  // Reads the saved record, not the live wallet component, so a passing check also shows that the
  // payment was stored.
  static int Wallet() { return game::JsonSaveLoad().Load(game::MoneyRecord{}).value; }
  static int StoredLevel() { return game::JsonSaveLoad().Load(game::LevelRecord{}).number; }
  std::string Amount() { return testkit::Get<engine::Text>(fx, "Canvas/Win/Panel/Money/Amount")->text(); }
  // Looks at the whole parent chain: a button that is active itself still counts as hidden while
  // its panel is closed.
  bool Shown(const char* path) { return testkit::Find(fx, path)->activeInHierarchy(); }
  engine::Button* ButtonAt(const char* path) { return testkit::Get<engine::Button>(fx, path); }
  /// The interstitial allowed by the policy (its saved time long past) or not (just reset).
  void AllowInterstitial(bool allowed) {
    // ResetTime needs the scene's AdsSettings, so call this after Enter and before the event that
    // may lead to an ad.
    if (allowed)
      engine::PlayerPrefs::DeleteKey(game::JsonSaveLoad::SavedDataTimeKey);
    else
      engine::FindObjectOfType<game::AdsSettings>()->ResetTime();
  }

  // Owns the world. The pointers below only borrow from it: `ads` stays valid across loads, the
  // others until the next scene load.
  testkit::WorldFixture fx;
  ScriptedAds* ads = nullptr;
  FakeLevel* level = nullptr;
  game::LevelEvents* levelEvents = nullptr;
  FakeUnlock* unlock = nullptr;
};

// 12 coins at x1 would make 12, yet the first win pays 60. The top-up is for the first win only:
// the tests that enter with earlier paid wins get just coins times multiplier, such as 5 × 1 = 5.
TEST_F(EndOfLevelTest, TheFirstWinPaysEnoughForTheFirstUpgradeAndTheNextButtonComesOnAnOddLevel) {
  Enter(1, 12, 1);
  // With no ad loaded, only the canvas's wait stands between the win and the menu.
  ads->interstitialLoaded = false;
  level->Won.Raise();
  EXPECT_THAT(g_journal, ElementsAre("LevelWon")) << "reported at once, before the wait";
  EXPECT_EQ(engine::FindObjectOfType<game::WinMenu>()->multiplier(), 1);
  // The scene's wait is 1 s. Checking at 0.9 s and 1.1 s keeps clear of the exact moment, where
  // summed float steps could fall on either side.
  fx.RunFor(0.9f, 0.1f);
  EXPECT_FALSE(Shown("Canvas/Win/Panel"));
  fx.RunFor(0.2f, 0.1f);
  ASSERT_TRUE(Shown("Canvas/Win/Panel"));
  EXPECT_EQ(Amount(), "+60");
  EXPECT_EQ(Wallet(), 60);
  // One win has now been paid, so the next one no longer counts as the first.
  EXPECT_EQ(engine::PlayerPrefs::GetInt("CounterHelper"), 1);
  // The menu opened about 1.0 s after the win, so this reaches roughly 1.4 s of menu time and the
  // next step 1.7 s, on both sides of 1.5 s, which is half the 3 s set in the scene.
  fx.RunFor(1.3f, 0.1f);
  EXPECT_FALSE(Shown("Canvas/Win/Panel/Next/Button"));
  fx.RunFor(0.3f, 0.1f);
  EXPECT_TRUE(Shown("Canvas/Win/Panel/Next/Button")) << "1.5 s after the menu, with no countdown";
  EXPECT_FALSE(Shown("Canvas/Win/Panel/Multiply")) << "odd levels never offer to double";

  // Pressed twice before any frame runs: if the second press also counted, the saved level would
  // be 3.
  ButtonAt("Canvas/Win/Panel/Next/Button")->Press();
  ButtonAt("Canvas/Win/Panel/Next/Button")->Press();
  EXPECT_EQ(StoredLevel(), 2) << "saved once, before the next level loads";
  // The load is not finished inside the press, so a few frames pass before the scene's name is
  // read.
  fx.Tick(3);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level2");
}

// The wallet and the text differ on purpose. 20 × 3 = 60 is paid as the menu opens; a completed
// video adds 120, making 180 in the wallet, while the text shows only the added +120.
TEST_F(EndOfLevelTest, DoublingPaysOnlyForACompletedVideo) {
  struct Case {
    RewardedVideoResult result;
    int wallet;
    std::string amount;
  };
  // Second win, 20 coins at x3: +60; a completed video adds 2 × 60 more.
  for (const Case& c : {Case{RewardedVideoResult::Completed, 180, "+120"}, Case{RewardedVideoResult::Cancelled, 60, "+60"},
                        Case{RewardedVideoResult::Failed, 60, "+60"}}) {
    SCOPED_TRACE(RewardedVideoResultName(c.result));
    g_journal.clear();
    // Empties the previous case's wallet and counter. It has to come before Enter, which writes
    // the level and the win count itself.
    engine::PlayerPrefs::DeleteAll();
    // One earlier paid win keeps the first-win top-up out of the sums, and level 2 is even, so the
    // multiply button is offered.
    Enter(2, 20, 3, 1);
    ads->interstitialLoaded = false;
    level->Won.Raise();
    // 1 s before the menu, 0.5 s before the multiply button, and 0.1 s of margin.
    fx.RunFor(1.6f, 0.1f);
    ASSERT_TRUE(Shown("Canvas/Win/Panel/Multiply")) << "even levels offer it after the pause";
    EXPECT_TRUE(Shown("Canvas/Win/Panel/Next/Timer"));
    EXPECT_EQ(testkit::Get<engine::Text>(fx, "Canvas/Win/Panel/Next/Timer")->text(), "skip in (3)");
    EXPECT_EQ(Wallet(), 60);
    ButtonAt("Canvas/Win/Panel/Multiply")->Press();
    // The request reaches the network before the settings report it, and the report carries the
    // reason, MultiplyX2, instead of the placement.
    EXPECT_THAT(g_journal, ElementsAre("LevelWon", "rewarded(rewarded)", "RewardedStarted(MultiplyX2)"));
    ads->EndVideo(c.result);
    EXPECT_EQ(Wallet(), c.wallet);
    EXPECT_EQ(Amount(), c.amount);
    const bool completed = c.result == RewardedVideoResult::Completed;
    // After a paid doubling the button is locked, so the same win cannot be doubled twice; after a
    // cancelled or failed video it can be tried again.
    EXPECT_EQ(ButtonAt("Canvas/Win/Panel/Multiply")->interactable(), !completed);
    fx.Tick(3);
    EXPECT_EQ(engine::SceneManager::activeSceneName(), completed ? "Level3" : "Level2")
        << "a completed video goes on to the next level";
    if (!completed) {
      // Longer than the whole 3 s countdown, so the button must be there however much of it had
      // already run.
      fx.RunFor(3.1f, 0.1f);
      EXPECT_TRUE(Shown("Canvas/Win/Panel/Next/Button")) << "the countdown runs out into the button";
      EXPECT_FALSE(Shown("Canvas/Win/Panel/Next/Timer"));
    }
  }
}

// Permission and a loaded ad are both needed. An ad that fails to display must end the wait just
// as a closed one does, or the player would never reach the win menu.
TEST_F(EndOfLevelTest, TheWinWaitsForAnInterstitialOnlyWhenThePolicyAllowsOneAndItIsLoaded) {
  struct Case {
    const char* name;
    bool allowed, loaded;
    bool failToDisplay;
  };
  for (const Case& c : {Case{"allowed and loaded", true, true, false}, Case{"not allowed", false, true, false},
                        Case{"not loaded", true, false, false}, Case{"fails to display", true, true, true}}) {
    SCOPED_TRACE(c.name);
    g_journal.clear();
    engine::PlayerPrefs::DeleteAll();
    // Level 3 is odd and two wins were paid before, so neither doubling nor the first-win top-up
    // touches the expected 5 × 1 = 5.
    Enter(3, 5, 1, 2);
    AllowInterstitial(c.allowed);
    ads->interstitialLoaded = c.loaded;
    level->Won.Raise();
    fx.RunFor(1.1f, 0.1f);
    const bool shows = c.allowed && c.loaded;
    EXPECT_EQ(Shown("Canvas/Win/Panel"), !shows);
    // Without an ad the menu is already open at this point, so there is no ad to end and the case
    // is finished.
    if (!shows) {
      EXPECT_THAT(g_journal, ElementsAre("LevelWon"));
      continue;
    }
    EXPECT_THAT(g_journal, ElementsAre("LevelWon", "interstitial(interstitial)", "InterstitialStarted(Win)"));
    EXPECT_EQ(Wallet(), 0) << "nothing is paid behind the ad";
    if (c.failToDisplay)
      ads->FailInterstitial();
    else
      ads->CloseInterstitial();
    // No frame runs between the ad's end and this check, so the menu has to open inside the ad's
    // own event.
    EXPECT_TRUE(Shown("Canvas/Win/Panel"));
    EXPECT_EQ(Wallet(), 5);
    EXPECT_FALSE(engine::FindObjectOfType<game::EndGameCanvas>()->waitingForInterstitial());
  }
}

// Follows one level through two knock-outs. The completed video does two things that the second
// half relies on: it uses up the revive, and it moves the saved ad time.
TEST_F(EndOfLevelTest, AKnockOutOffersOneReviveForACompletedVideo) {
  Enter(1, 0, 1);
  AllowInterstitial(true);
  level->Stunned.Raise();
  // The lose panel comes without the 1 s wait that a win has.
  fx.RunFor(0.1f, 0.1f);
  ASSERT_TRUE(Shown("Canvas/Lose/Panel"));
  EXPECT_TRUE(Shown("Canvas/Lose/Panel/Revive"));
  EXPECT_FALSE(Shown("Canvas/Lose/Panel/Again"));
  auto* timer = testkit::Get<engine::Text>(fx, "Canvas/Lose/Panel/Timer");
  EXPECT_EQ(timer->text(), "skip in (5)");
  // 1.1 s have passed since the knock-out, so one whole second is off the count of 5.
  fx.RunFor(1.0f, 0.1f);
  EXPECT_EQ(timer->text(), "skip in (4)");

  // A cancelled video pays nothing and leaves the offer running.
  ButtonAt("Canvas/Lose/Panel/Revive")->Press();
  ads->EndVideo(RewardedVideoResult::Cancelled);
  // No LevelLost yet: while the revive is on offer, the knock-out alone is not reported as a loss.
  EXPECT_THAT(g_journal, ElementsAre("rewarded(rewarded)", "RewardedStarted(Revive monster)"));
  EXPECT_TRUE(Shown("Canvas/Lose/Panel"));

  ButtonAt("Canvas/Lose/Panel/Revive")->Press();
  ads->EndVideo(RewardedVideoResult::Completed);
  EXPECT_EQ(g_journal.back(), "revive");
  // AllowInterstitial had deleted this time, so a small value shows that the video stamped it
  // anew. From here on the policy refuses an interstitial.
  EXPECT_LT(engine::FindObjectOfType<game::AdsSettings>()->SecondsSinceLastReset(), 1.0) << "the saved time moved";
  // Covers the panel's 0.3 s slide, after which it is deactivated.
  fx.RunFor(0.5f, 0.1f);
  EXPECT_FALSE(Shown("Canvas/Lose/Panel"));

  // A second knock-out within 25 s: no revive, and try again restarts without an ad.
  g_journal.clear();
  level->Stunned.Raise();
  fx.RunFor(0.5f, 0.1f);
  EXPECT_FALSE(Shown("Canvas/Lose/Panel/Revive"));
  EXPECT_TRUE(Shown("Canvas/Lose/Panel/Again"));
  ButtonAt("Canvas/Lose/Panel/Again")->Press();
  // The ad network still has an interstitial loaded; it is the freshly moved time that keeps it
  // out of this list.
  EXPECT_THAT(g_journal, ElementsAre("LevelLost"));
  fx.Tick(3);
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level1");
  EXPECT_EQ(StoredLevel(), 1) << "a restart saves nothing";
}

TEST_F(EndOfLevelTest, TryAgainAfterTheCountdownShowsAnAllowedInterstitialFirst) {
  Enter(1, 0, 1);
  AllowInterstitial(true);
  level->Stunned.Raise();
  // Just past the 5 s offer, with no video watched, so the saved time stays old and an
  // interstitial is still allowed.
  fx.RunFor(5.1f, 0.1f);
  EXPECT_TRUE(Shown("Canvas/Lose/Panel/Again")) << "the revive offer ran out";
  EXPECT_FALSE(Shown("Canvas/Lose/Panel/Timer"));
  ButtonAt("Canvas/Lose/Panel/Again")->Press();
  EXPECT_THAT(g_journal, ElementsAre("LevelLost", "interstitial(interstitial)", "InterstitialStarted(Lose)"));
  // Other tests complete a load in three frames, so a panel still showing here means that no
  // restart has begun.
  fx.Tick(3);
  EXPECT_TRUE(Shown("Canvas/Lose/Panel")) << "the restart waits for the ad";
  ads->CloseInterstitial();
  fx.Tick(3);
  // The name is Level1 with or without a reload; it is the closed panel on the next line that
  // proves the scene was loaded again.
  EXPECT_EQ(engine::SceneManager::activeSceneName(), "Level1");
  EXPECT_FALSE(Shown("Canvas/Lose/Panel")) << "the level begins afresh";
}

// The progress steps run after the same 1 s wait. What follows the filled bar depends on `full`:
// the unlock menu, whose hiding leads on to the win menu, or nothing until someone calls
// ShowWinMenu.
TEST_F(EndOfLevelTest, TheUnlockProgressTakesItsTurnBeforeTheWinMenu) {
  struct Case {
    const char* name;
    bool full;
  };
  for (const Case& c : {Case{"progress not full", false}, Case{"progress full", true}}) {
    SCOPED_TRACE(c.name);
    engine::PlayerPrefs::DeleteAll();
    Enter(3, 5, 1, 2);
    ads->interstitialLoaded = false;
    // Set after Enter, because the load has just created a new FakeUnlock with its defaults.
    unlock->unlocked = false;
    unlock->full = c.full;
    level->Won.Raise();
    fx.RunFor(1.1f, 0.1f);
    EXPECT_THAT(g_journal, ElementsAre("LevelWon", "AddProgress", "ShowProgressPanel", "FillProgress"));
    EXPECT_FALSE(Shown("Canvas/Win/Panel"));
    // Plays the end of the fill animation; until this call the flow has nothing more to do.
    unlock->fill();
    if (c.full) {
      EXPECT_EQ(g_journal.back(), "ShowUnlockMenu");
      EXPECT_FALSE(Shown("Canvas/Win/Panel")) << "the unlock menu comes first";
      unlock->Hided.Raise();
    } else {
      EXPECT_EQ(g_journal.back(), "FillProgress") << "the panel stays; its own button goes on";
      engine::FindObjectOfType<game::EndGameCanvas>()->ShowWinMenu();
    }
    EXPECT_TRUE(Shown("Canvas/Win/Panel"));
    // The menu is already open, so this repeated call must not pay again: the wallet stays at 5
    // instead of reaching 10.
    engine::FindObjectOfType<game::EndGameCanvas>()->ShowWinMenu();
    EXPECT_EQ(Wallet(), 5) << "paid once";
  }
}

}  // namespace
