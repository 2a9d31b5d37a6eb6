/*
 * Checks the two upgrade buttons of a start menu: what each shows, and what a press does to the
 * wallet, the stored records and the reported taps. A balance that covers the level's price gives
 * a purchase with coins; a smaller one gives a free level for a rewarded video, played through a
 * scripted ad network. Both buttons share one wallet, so a purchase on one can change the offer on
 * the other. Records are planted before the scene loads, and the ads are started or loaded before
 * that.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/economy/UpgradeButtonView.h>
#include <game/economy/Upgradeable.h>
#include <game/levels/EconomyContracts.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/monetisation/AdsSettings.h>
#include <gmock/gmock.h>

#include "AdsTestKit.h"
#include "testkit/SceneLookup.h"

using namespace game;
using ads_test::RewardedUnit;
using engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace upgradetest {

// The start menu as the buttons see it: it writes down every reported purchase.
class FakeStartMenu final : public engine::Component, public IUpgradeTapReporter {
  ENGINE_TYPE(FakeStartMenu)
 public:
  // Keeps the placement and level as one string, such as "Upgrade Force 14", so a test can compare
  // order and content together.
  void UpgradeUp(const std::string& placement, int levelUpgrade) override {
    taps.push_back(placement + " " + std::to_string(levelUpgrade));
  }
  std::vector<std::string> taps;
};

}  // namespace upgradetest

using upgradetest::FakeStartMenu;
// The menu scene names this component by its type string, so it has to be registered before that
// scene is loaded.
ENGINE_REGISTER_COMPONENT(FakeStartMenu)

namespace {

// Builds the JSON of one button with its labels and icons. Each id is the given one plus a letter,
// so "f" yields "f" for the view, "fb" for the button, "fl" and "fp" for the level and price
// texts, and "fc" and "fa" for the coin and video images. The two ids in a scene have to differ,
// or the "@" references would clash.
std::string Button(const char* name, const char* id) {
  const std::string n = name, i = id;
  return R"({"name":")" + n + R"(","components":[{"type":"RectTransform"},{"type":"Button","id":")" + i + R"(b"},
      {"type":"UpgradeButtonView","id":")" + i + R"(","fields":{"_adsSettings":"@ads","_upgradesText":"@)" + i +
         R"(l","_bottomText":"@)" + i + R"(p","_bottomCoinImage":"@)" + i + R"(c","_bottomAdImage":"@)" + i +
         R"(a","_button":"@)" + i + R"(b"}}],
    "children":[
      {"name":"Level","components":[{"type":"RectTransform"},{"type":"Text","id":")" + i + R"(l"}]},
      {"name":"Price","components":[{"type":"RectTransform"},{"type":"Text","id":")" + i + R"(p"}]},
      {"name":"Coin","id":")" + i + R"(c"},
      {"name":"Video","id":")" + i + R"(a"}]})";
}

class UpgradeButtonViewTest : public ads_test::AdsTest {
 protected:
  // Wraps a coin count in a well-formed money record; the overload below takes the raw text, so a
  // test can also plant a broken one.
  void LoadMenu(int coins, const std::string& upgrades = "") {
    LoadMenu(R"({"_value":)" + std::to_string(coins) + "}", upgrades);
  }
  // The records are written before the load because the scene's wallet and buttons start from
  // them. Empty upgrades leave that key unwritten, as on a fresh install. The ads module has to
  // exist already, since the first line keeps it across the load.
  void LoadMenu(const std::string& money, const std::string& upgrades) {
    engine::DontDestroyOnLoad(manager->gameObject());
    PlayerPrefs::SetString(JsonSaveLoad::SavedMoneyKey, money);
    if (!upgrades.empty()) PlayerPrefs::SetString(JsonSaveLoad::SavedUpgradesKey, upgrades);
    fx.content().Write("scenes/Start.json", R"({"kind":"scene","objects":[
      {"name":"Money","components":[{"type":"MoneyInitializer","id":"money"}]},
      {"name":"Policy","components":[{"type":"AdsSettings","id":"ads"}]},
      {"name":"StartMenu","components":[{"type":"RectTransform"},{"type":"FakeStartMenu"},
        {"type":"UpgradeButtonViewsInitializer","fields":{"_moneyInitializer":"@money",
          "_forceMultiplierUpgrade":"@f","_coinMultiplierUpgrade":"@c"}}],
       "children":[)" + Button("Force", "f") + "," + Button("Coins", "c") + "]}]}");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Start", &error)) << error;
    fx.Tick();
    wallet = engine::FindObjectOfType<MoneyInitializer>()->Initialize();
    menu = engine::FindObjectOfType<FakeStartMenu>();
  }
  // "Level N | price | coin or video | interactable"
  std::string Shown(const char* button) {
    auto text = [&](const char* child) {
      return testkit::Get<engine::Text>(fx, std::string("StartMenu/") + button + "/" + child)->text();
    };
    auto shown = [&](const char* child) {
      return testkit::Find(fx, std::string("StartMenu/") + button + "/" + child)->activeSelf();
    };
    // Exactly one icon must be active; with both or neither the result is "?", which matches no
    // expected string.
    const char* icon = shown("Coin") && !shown("Video") ? "coin" : shown("Video") && !shown("Coin") ? "video" : "?";
    const bool on = testkit::Get<engine::Button>(fx, std::string("StartMenu/") + button)->interactable();
    return text("Level") + " | " + text("Price") + " | " + icon + (on ? "" : " | off");
  }
  void Press(const char* button) { testkit::Get<engine::Button>(fx, std::string("StartMenu/") + button)->Press(); }
  static std::string Stored(const char* key) { return PlayerPrefs::GetString(key); }

  std::shared_ptr<Money> wallet;
  FakeStartMenu* menu = nullptr;
};

// The price counts as covered when the balance equals it: 59 coins give the video offer and 60 the
// coin price. Both buttons follow the same wallet without a reload.
TEST_F(UpgradeButtonViewTest, AFreshInstallShowsLevelOneAtSixtyCoinsOrFreeBelowThat) {
  StartAds();
  LoadMenu(59);
  EXPECT_EQ(Shown("Force"), "Level 1 | Free | video");
  EXPECT_EQ(Shown("Coins"), "Level 1 | Free | video");
  // Earning coins while the menu is open switches the offer to the price at once.
  wallet->Add(1);
  EXPECT_EQ(Shown("Force"), "Level 1 | 60 | coin");
  EXPECT_EQ(Shown("Coins"), "Level 1 | 60 | coin");
}

// Buying Force at level 14 takes 1000 of 2240 and leaves 1240, exactly the price of level 15, so
// Force still offers coins. Buying Coins then leaves 240, and Force turns to the video without
// being pressed. The taps carry 14, the level before the purchase, while the record already holds
// 15.
TEST_F(UpgradeButtonViewTest, BuyingWithCoinsSpendsTheLevelsPriceStoresBothAndReportsTheLevelBefore) {
  StartAds();
  LoadMenu(2240, R"({"_forceMultiplierUpgrades":14,"_coinMultiplierUpgrades":14})");
  EXPECT_EQ(Shown("Force"), "Level 14 | 1000 | coin");
  Press("Force");
  EXPECT_EQ(Shown("Force"), "Level 15 | 1240 | coin");
  EXPECT_EQ(Shown("Coins"), "Level 14 | 1000 | coin");
  Press("Coins");
  EXPECT_EQ(wallet->Value(), 240);
  EXPECT_EQ(Shown("Force"), "Level 15 | Free | video");
  EXPECT_EQ(Stored(JsonSaveLoad::SavedMoneyKey), R"({"_value":240})");
  EXPECT_EQ(Stored(JsonSaveLoad::SavedUpgradesKey), R"({"_forceMultiplierUpgrades":15,"_coinMultiplierUpgrades":15})");
  EXPECT_THAT(menu->taps, ElementsAre("Upgrade Force 14", "Upgrade Coins 14"));
  EXPECT_EQ(sdk.Count("ShowAd"), 0u);
}

// Level 24 costs 8590 and is the last purchase; at level 25 the button shows "Max", keeps the coin
// icon and stops being interactable.
TEST_F(UpgradeButtonViewTest, TheLastLevelShowsMaxAndAStrayPressSpendsNothing) {
  StartAds();
  LoadMenu(9000, R"({"_forceMultiplierUpgrades":24,"_coinMultiplierUpgrades":1})");
  EXPECT_EQ(Shown("Force"), "Level 24 | 8590 | coin");
  Press("Force");
  EXPECT_EQ(Shown("Force"), "Level 25 | Max | coin | off");
  // Taken before the direct call, so the record can be compared with itself afterwards.
  const std::string stored = Stored(JsonSaveLoad::SavedUpgradesKey);
  // A press the disabled button would not let through (a bot, a second input path).
  engine::FindObjectOfType<UpgradeButtonView>()->OnButtonClick();
  // 410 is 9000 - 8590. The check relies on the lookup having found the Force view: the Coins
  // view, at level 1, could afford its price of 60 and would have changed both records.
  EXPECT_EQ(wallet->Value(), 410);
  EXPECT_EQ(Stored(JsonSaveLoad::SavedMoneyKey), R"({"_value":410})");
  EXPECT_EQ(Stored(JsonSaveLoad::SavedUpgradesKey), stored);
  EXPECT_THAT(menu->taps, ElementsAre("Upgrade Force 24"));
}

// One way a video can end: shown is the Coins button afterwards in the format of Shown, and stored
// is the raw upgrades record, where "" means none was written.
struct VideoCase {
  const char* name;
  std::function<void(engine::ScriptedAdMediation&)> player;
  const char* shown;
  std::string stored;
};

class UpgradeForVideoTest : public UpgradeButtonViewTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(UpgradeForVideoTest, OnlyACompletedVideoGivesTheFreeLevel) {
  const VideoCase& c = GetParam();
  StartAds();
  // 10 coins are below the level 1 price of 60, so the press takes the video path.
  LoadMenu(10);
  std::vector<std::string> offers;
  engine::FindObjectOfType<AdsSettings>()->RewardedStarted.Subscribe(
      [&](const std::string& offer) { offers.push_back(offer); });
  Press("Coins");
  EXPECT_EQ(sdk.Count("ShowAd"), 1u);
  // The offer has been announced by the time Press returns, before any answer from the network is
  // played.
  EXPECT_THAT(offers, ElementsAre("Upgrade Coins"));
  c.player(sdk);
  EXPECT_EQ(Shown("Coins"), c.shown);
  EXPECT_EQ(Stored(JsonSaveLoad::SavedUpgradesKey), c.stored);
  EXPECT_EQ(wallet->Value(), 10) << "a video costs no coins";
  EXPECT_THAT(menu->taps, IsEmpty()) << "only purchases with coins are reported as taps";
}

INSTANTIATE_TEST_SUITE_P(Paths, UpgradeForVideoTest,
                         ::testing::Values(
                             VideoCase{"Completed",
                                       [](engine::ScriptedAdMediation& s) {
                                         // The record is written whole: the new Coins level 2 goes
                                         // in beside Force's default 1, though Force was never
                                         // bought. The button still says "Free" because the
                                         // balance stays at 10.
                                         s.Display(RewardedUnit);
                                         s.Reward(RewardedUnit);
                                         s.Hide(RewardedUnit);
                                       },
                                       "Level 2 | Free | video",
                                       R"({"_forceMultiplierUpgrades":1,"_coinMultiplierUpgrades":2})"},
                             VideoCase{"Cancelled",
                                       [](engine::ScriptedAdMediation& s) {
                                         s.Display(RewardedUnit);
                                         s.Hide(RewardedUnit);
                                       },
                                       "Level 1 | Free | video", ""},
                             VideoCase{"Failed",
                                       [](engine::ScriptedAdMediation& s) {
                                         s.FailDisplay(RewardedUnit, engine::AdErrorCode::FullscreenAdNotReady);
                                         // The closing Hide after a failed display must not grant
                                         // the level either.
                                         s.Hide(RewardedUnit);
                                       },
                                       "Level 1 | Free | video", ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The free offer is shown whether or not a video is ready. Without one, the press requests no ad
// and leaves the level at 1.
TEST_F(UpgradeButtonViewTest, WithNoVideoLoadedTheFreeOfferDoesNothing) {
  LoadAds();
  LoadMenu(0);
  Press("Force");
  EXPECT_EQ(sdk.Count("ShowAd"), 0u);
  EXPECT_EQ(Shown("Force"), "Level 1 | Free | video");
}

// The money record is cut off and the upgrades record holds text where a number belongs. Both fall
// back without a logged error, to a balance of 0 and level 1. Adding 100 and paying 60 leaves 40,
// and the purchase replaces both records with complete ones.
TEST_F(UpgradeButtonViewTest, DamagedRecordsShowTheDefaultsAndTheFirstPurchaseWritesGoodOnes) {
  StartAds();
  LoadMenu("{\"_value\":", R"({"_forceMultiplierUpgrades":"x"})");
  EXPECT_EQ(Shown("Force"), "Level 1 | Free | video");
  EXPECT_EQ(fx.errorCount(), 0);
  wallet->Add(100);
  Press("Force");
  EXPECT_EQ(Stored(JsonSaveLoad::SavedMoneyKey), R"({"_value":40})");
  EXPECT_EQ(Stored(JsonSaveLoad::SavedUpgradesKey), R"({"_forceMultiplierUpgrades":2,"_coinMultiplierUpgrades":1})");
}

}  // namespace
