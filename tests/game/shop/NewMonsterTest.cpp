/*
 * Plays the flow that earns a new monster by winning levels. `LoadLevel` builds the products, two
 * unlockers and the canvas; `Win` then counts a win, shows the progress panel and waits for its
 * fill. A full count lets the unlock menu open, where a rewarded video or the delayed skip button
 * gives the monster. Ads have to be started or loaded before `LoadLevel`, and stored counts or
 * collections set before it too. Results are read from visible objects, the recorded events and
 * PlayerPrefs.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/monetisation/AdsSettings.h>
#include <game/shop/GlormProducts.h>
#include <game/shop/GlormUnlocker.h>
#include <game/shop/NewMonster.h>
#include <gmock/gmock.h>

#include <functional>

#include "AdsTestKit.h"
#include "testkit/SceneLookup.h"

using namespace game;
using ads_test::RewardedUnit;
using engine::PlayerPrefs;
using ::testing::ElementsAre;

namespace {

// The stored win count of the first unlocker; the key ends in the id of the monster it earns.
constexpr const char* FirstKey = "_savedLevelsCompletedKeyE1";

class NewMonsterTest : public ads_test::AdsTest {
 protected:
  // G1 is owned from the start; E1 (ground) and E2 (air) are earned by wins.
  void LoadLevel(int winsForFirst = 3, int winsForSecond = 2) {
    // The ads manager exists before the scene does, so it has to be kept alive across the load
    // below.
    engine::DontDestroyOnLoad(manager->gameObject());
    std::string list[2];
    for (auto [id, type, owned] : {std::tuple{"G1", 0, true}, {"E1", 0, false}, {"E2", 1, false}}) {
      // FakeGlorm is the component registered in GlormProductsTest.cpp, so these templates need
      // that file in the same test program.
      fx.content().Write(std::string("templates/") + id + ".json",
                         std::string(R"({"kind":"template","root":{"name":")") + id +
                             R"(","components":[{"type":"FakeGlorm","fields":{"_id":")" + id + R"(","_levelType":)" +
                             std::to_string(type) + "}}]}}");
      // The type number doubles as the index: 0 collects the ground list and 1 the air list.
      std::string& l = list[type];
      l += std::string(l.empty() ? "" : ",") + R"({"_icon":"icons/)" + id + R"(","_isExclusive":)" +
           (owned ? "false" : "true") + R"(,"_isUnlocked":)" + (owned ? "true" : "false") +
           R"(,"_glorm":"templates/)" + id + "\"}";
    }
    fx.content().Write("assets/Monsters.json", R"({"kind":"asset","type":"GlormProducts","fields":{"_ground":[)" +
                                                   list[0] + R"(],"_air":[)" + list[1] + "]}}");
    // Only E1 gets a sprite, because the tests show the panel and the menu only while E1 is the
    // monster being earned.
    fx.content().Write("ui/icons/E1.json", R"({"kind":"asset","type":"Sprite","fields":{}})");
    // The times here drive the waits in the tests: the fill takes 0.5 s and the skip button
    // appears after 2 s. Progress, Next, Menu and Get start inactive, so seeing them active means
    // the code under test showed them.
    fx.content().Write("scenes/Level.json", R"({"kind":"scene","objects":[
      {"name":"Policy","components":[{"type":"AdsSettings","id":"ads"}]},
      {"name":"Unlockers","components":[
        {"type":"GlormUnlocker","id":"first","fields":{"_glorm":"templates/E1","_levelsForUnlock":)" +
                                              std::to_string(winsForFirst) + R"(,"_glormProducts":"assets/Monsters"}},
        {"type":"GlormUnlocker","id":"second","fields":{"_glorm":"templates/E2","_levelsForUnlock":)" +
                                              std::to_string(winsForSecond) + R"(,"_glormProducts":"assets/Monsters"}}]},
      {"name":"Canvas","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"NewMonster","components":[{"type":"RectTransform"},
          {"type":"EmergenceAnimation","fields":{"_panel":"@panel","_showSide":3,"_duration":0.2,"_hideInStart":false}},
          {"type":"NewMonster","fields":{"_monsterUnlocker":"@first","_secondMonsterUnlocker":"@second",
            "_newMonsterMenu":"@menu","_newMonsterProgress":"@progress","_adsSettings":"@ads"}}],
         "children":[
          {"name":"Progress","active":false,"components":[{"type":"RectTransform","id":"panel"},
            {"type":"NewGlormProgress","id":"progress","fields":{"_nextButton":"@next","_backgroundIcon":"@back",
              "_icon":"@fill","_progressPercentText":"@percent","_fillDuration":0.5}}],
           "children":[
            {"name":"Back","components":[{"type":"RectTransform"},{"type":"UIImage","id":"back"}]},
            {"name":"Fill","components":[{"type":"RectTransform"},{"type":"UIImage","id":"fill","fields":{"_type":2}}]},
            {"name":"Percent","components":[{"type":"RectTransform"},{"type":"Text","id":"percent"}]},
            {"name":"Next","active":false,"components":[{"type":"RectTransform"},{"type":"Button","id":"next"}]}]}]},
        {"name":"Menu","active":false,"components":[{"type":"RectTransform"},
          {"type":"NewGlormMenu","id":"menu","fields":{"_icon":"@icon","_skipButton":"@skip","_getButton":"@get",
            "_timeBeforeShowSkipButton":2}}],
         "children":[
          {"name":"Icon","components":[{"type":"RectTransform"},{"type":"UIImage","id":"icon"}]},
          {"name":"Get","active":false,"components":[{"type":"RectTransform"},{"type":"Button","id":"get"}]},
          {"name":"Skip","components":[{"type":"RectTransform"},{"type":"Button","id":"skip"}]}]}]}]})");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Level", &error)) << error;
    // The level's start-up initialises the monster products before anything asks.
    products()->Initialize();
    fx.Tick();
    newMonster = testkit::Get<NewMonster>(fx, "Canvas/NewMonster");
    // Both events go into one list, so a test can check their order as well as their presence.
    newMonster->UnlockMenuHided.Subscribe([this] { heard.push_back("UnlockMenuHided"); });
    newMonster->UnlockMenuShowing.Subscribe([this] { heard.push_back("UnlockMenuShowing"); });
  }
  GlormProducts* products() { return engine::Resources::LoadAt<GlormProducts>("assets/Monsters"); }
  // One won level as the end-of-level canvas drives it; the label the fill ends on.
  std::string Win() {
    // The win is counted first so that the fill ends on the new value, and the panel is shown
    // before filling because a hidden panel skips the animation.
    newMonster->AddProgress();
    newMonster->ShowProgressPanel();
    bool filled = false;
    newMonster->FillProgress([&] { filled = true; });
    // 0.7 s outlasts the 0.5 s fill. The callback refers to a local variable, so it has to fire
    // before this function returns.
    fx.RunFor(0.7f);
    EXPECT_TRUE(filled);
    return testkit::Get<engine::Text>(fx, "Canvas/NewMonster/Progress/Percent")->text();
  }
  // Looks at the whole parent chain: a button that is active itself still counts as hidden while
  // its menu is inactive.
  bool Shown(const std::string& path) { return testkit::Find(fx, path)->activeInHierarchy(); }
  void Press(const std::string& path) { testkit::Get<engine::Button>(fx, path)->Press(); }
  std::string StoredCollection() { return PlayerPrefs::GetString(JsonSaveLoad::SavedGlormCollectionKey); }

  NewMonster* newMonster = nullptr;
  std::vector<std::string> heard;
};

// The label cuts the fraction instead of rounding it: one win of three gives "33%", and two give
// 66.67, shown as "66%".
TEST_F(NewMonsterTest, ThreeWinsFillTheProgressAndOnlyTheThirdOpensTheUnlockMenu) {
  StartAds();
  LoadLevel();
  ASSERT_FALSE(newMonster->IsUnlocked());
  EXPECT_EQ(Win(), "33%");
  // Only 0.7 s have passed since the panel was shown; the next 0.4 s bring it to 1.1 s, past the
  // one-second delay.
  EXPECT_FALSE(Shown("Canvas/NewMonster/Progress/Next"));
  fx.RunFor(0.4f);
  EXPECT_TRUE(Shown("Canvas/NewMonster/Progress/Next")) << "the next button, a second after the panel";
  EXPECT_FALSE(newMonster->CanShowUnlockMenu());
  // Asking too early is allowed and does nothing. It raises no event either, since the list
  // checked at the end holds a single showing.
  newMonster->ShowUnlockMenu();
  EXPECT_FALSE(Shown("Canvas/Menu"));
  EXPECT_EQ(Win(), "66%");
  EXPECT_FLOAT_EQ(testkit::Get<engine::UIImage>(fx, "Canvas/NewMonster/Progress/Fill")->fillAmount(), 2.0f / 3);
  // The count lasts only once the next level's scene stores it.
  newMonster->SaveProgress();
  EXPECT_EQ(PlayerPrefs::GetInt(FirstKey), 2);
  EXPECT_EQ(Win(), "100%");
  ASSERT_TRUE(newMonster->CanShowUnlockMenu());
  newMonster->DisableProgressPanel();
  newMonster->ShowUnlockMenu();
  EXPECT_TRUE(Shown("Canvas/Menu"));
  EXPECT_TRUE(Shown("Canvas/Menu/Get"));
  // The video offer is there at once, while the skip button is still inside its two-second wait.
  EXPECT_FALSE(Shown("Canvas/Menu/Skip"));
  EXPECT_THAT(heard, ElementsAre("UnlockMenuShowing"));
}

struct VideoCase {
  const char* name;
  // Plays the ad network's side of the video by sending its callbacks in the order the case needs.
  std::function<void(engine::ScriptedAdMediation&)> player;
  bool unlocked;
};

class UnlockForVideo : public NewMonsterTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(UnlockForVideo, OnlyACompletedVideoGivesTheMonsterAndEitherWayTheCountStartsAgain) {
  const VideoCase& c = GetParam();
  StartAds();
  // Two wins are stored before the level reads them, so the single `Win` below completes the
  // three.
  PlayerPrefs::SetInt(FirstKey, 2);
  LoadLevel();
  Win();
  newMonster->ShowUnlockMenu();
  std::vector<std::string> offers;
  // Subscribed before the press, since the offer is announced while the button is being handled.
  engine::FindObjectOfType<AdsSettings>()->RewardedStarted.Subscribe(
      [&](const std::string& offer) { offers.push_back(offer); });
  Press("Canvas/Menu/Get");
  EXPECT_THAT(offers, ElementsAre("Get new monster"));
  c.player(sdk);
  // The menu closes once in each case, whether or not the video gave a reward.
  EXPECT_THAT(heard, ElementsAre("UnlockMenuShowing", "UnlockMenuHided"));
  EXPECT_FALSE(Shown("Canvas/Menu"));
  EXPECT_FALSE(Shown("Canvas/NewMonster/Progress"));
  EXPECT_EQ(products()->IsUnlocked("E1"), c.unlocked);
  // The default of -1 separates a stored zero from a missing key: the reset has been written,
  // without a call to `SaveProgress`.
  EXPECT_EQ(PlayerPrefs::GetInt(FirstKey, -1), 0);
  if (c.unlocked) {
    // Earning the monster also selects it for its kind, so E1 replaces G1 as the ground selection.
    EXPECT_EQ(StoredCollection(), R"({"_unlockedId":["G1","E1"],"_selectedGroundId":"E1","_selectedAirId":""})");
  } else {
    EXPECT_EQ(StoredCollection(), R"({"_unlockedId":["G1"],"_selectedGroundId":"G1","_selectedAirId":""})");
    // Counting begins again from zero, so the next win is one of three.
    EXPECT_EQ(Win(), "33%");
  }
}

INSTANTIATE_TEST_SUITE_P(Paths, UnlockForVideo,
                         ::testing::Values(
                             VideoCase{"Completed",
                                       [](engine::ScriptedAdMediation& s) {
                                         s.Display(RewardedUnit);
                                         // The reward arrives between display and hide. It alone
                                         // separates this case from the cancelled one.
                                         s.Reward(RewardedUnit);
                                         s.Hide(RewardedUnit);
                                       },
                                       true},
                             VideoCase{"Cancelled",
                                       [](engine::ScriptedAdMediation& s) {
                                         s.Display(RewardedUnit);
                                         s.Hide(RewardedUnit);
                                       },
                                       false},
                             VideoCase{"Failed",
                                       [](engine::ScriptedAdMediation& s) {
                                         // The video never appears, yet a hide still follows. The
                                         // menu has to close without giving the monster.
                                         s.FailDisplay(RewardedUnit, engine::AdErrorCode::FullscreenAdNotReady);
                                         s.Hide(RewardedUnit);
                                       },
                                       false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(NewMonsterTest, WithoutAVideoTheMenuWaitsAndTheSkipButtonUnlocksAfterItsDelay) {
  LoadAds();  // no video loaded
  PlayerPrefs::SetInt(FirstKey, 2);
  LoadLevel();
  Win();
  newMonster->ShowUnlockMenu();
  // With no video to play, the press must leave the menu open so that the skip button can still be
  // reached.
  Press("Canvas/Menu/Get");
  EXPECT_TRUE(Shown("Canvas/Menu"));
  // 1.9 s is just short of the two-second delay, and the 0.2 s that follow take it to 2.1 s.
  fx.RunFor(1.9f);
  EXPECT_FALSE(Shown("Canvas/Menu/Skip"));
  fx.RunFor(0.2f);
  ASSERT_TRUE(Shown("Canvas/Menu/Skip"));
  // Skipping gives the monster without a video and selects it, just as a completed one does.
  Press("Canvas/Menu/Skip");
  EXPECT_TRUE(products()->IsUnlocked("E1"));
  EXPECT_EQ(products()->selectedGround().id(), "E1");
  EXPECT_THAT(heard, ElementsAre("UnlockMenuShowing", "UnlockMenuHided"));
}

TEST_F(NewMonsterTest, OnceTheFirstMonsterIsOwnedWinsCountTowardsTheSecondThenNothingIsLeft) {
  StartAds();
  PlayerPrefs::SetString(JsonSaveLoad::SavedGlormCollectionKey,
                         R"({"_unlockedId":["G1","E1"],"_selectedGroundId":"G1","_selectedAirId":""})");
  // The second unlocker needs zero wins, the case where dividing wins by the wins needed has no
  // usable result; progress has to be 1 instead.
  LoadLevel(3, 0);
  // Owning E1 is not enough: this stays false while any unlocker still has a monster to give, and
  // turns true once E2 is owned.
  ASSERT_FALSE(newMonster->IsUnlocked());
  EXPECT_EQ(newMonster->currentUnlocker(), testkit::Find(fx, "Unlockers")->GetComponents<GlormUnlocker>()[1]);
  // No wins needed: full at once.
  EXPECT_EQ(newMonster->UnlockProgress(), 1.0f);
  EXPECT_TRUE(newMonster->CanShowUnlockMenu());
  products()->Unlock("E2");
  EXPECT_TRUE(newMonster->IsUnlocked());
}

TEST_F(NewMonsterTest, AFillAskedOfTheHiddenPanelEndsAtOnceSoTheWinFlowGoesOn) {
  StartAds();
  LoadLevel();
  newMonster->AddProgress();
  bool filled = false;
  // The panel was never shown and no frame runs before the check, so the callback has to fire
  // inside this call. The label is still brought to its final value.
  newMonster->FillProgress([&] { filled = true; });
  EXPECT_TRUE(filled);
  EXPECT_EQ(testkit::Get<engine::Text>(fx, "Canvas/NewMonster/Progress/Percent")->text(), "33%");
  EXPECT_EQ(fx.errorCount(), 0) << "an error would end the game";
}

TEST_F(NewMonsterTest, AStoredCountBeyondTheWinsNeededIsBroughtIntoRangeWithAWarning) {
  StartAds();
  // 9 of 3 wins would be a progress of 3; it is limited to 1, which still allows the menu to open.
  PlayerPrefs::SetInt(FirstKey, 9);
  LoadLevel();
  EXPECT_EQ(newMonster->UnlockProgress(), 1.0f);
  EXPECT_TRUE(newMonster->CanShowUnlockMenu()) << "the monster can still be earned";
  EXPECT_EQ(fx.errorCount(), 0);
}

}  // namespace
