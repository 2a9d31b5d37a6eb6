/*
 * Plays a shop's rewarded-video button against a scripted ad network and checks what reaches the
 * wallet and the store. A press goes from the button to the ads module, which asks the network to
 * show a video; the test then gives the network's answers by hand as Display, Reward, Hide or
 * FailDisplay. The ads have to be started or loaded before the shop, because loading the shop
 * carries the existing ads module over.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/ui/Button.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyForAds.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/monetisation/AdsSettings.h>
#include <gmock/gmock.h>

#include <functional>

#include "AdsTestKit.h"

using namespace game;
using ads_test::RewardedUnit;
using engine::PlayerPrefs;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

class MoneyForAdsTest : public ads_test::AdsTest {
 protected:
  // The ads module outlives the scene loads, as the scene constructor keeps it.
  void LoadShop() {
    // Has to run before the load below, which replaces the current scene's objects. It
    // dereferences manager, so the tests call StartAds or LoadAds before LoadShop.
    engine::DontDestroyOnLoad(manager->gameObject());
    fx.content().Write("scenes/Shop.json", R"({"kind":"scene","objects":[
      {"name":"Money","components":[{"type":"MoneyInitializer","id":"money"}]},
      {"name":"Policy","components":[{"type":"AdsSettings","id":"ads"}]},
      {"name":"MoneyButton","components":[{"type":"RectTransform"},{"type":"Button"},
        {"type":"MoneyForAds","fields":{"_moneyInitializer":"@money","_adsSettings":"@ads"}}]}]})");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Shop", &error)) << error;
    button = engine::FindObjectOfType<engine::Button>();
    wallet = engine::FindObjectOfType<MoneyInitializer>()->Initialize();
    // The "Policy." prefix lets JournalOf pick these entries out of the journal, which the test
    // kit's other entries may share.
    engine::FindObjectOfType<AdsSettings>()->RewardedStarted.Subscribe(
        [](const std::string& offer) { ads_test::Journal().push_back("Policy.RewardedStarted(" + offer + ")"); });
  }
  static std::string StoredMoney() { return PlayerPrefs::GetString(JsonSaveLoad::SavedMoneyKey); }

  engine::Button* button = nullptr;
  std::shared_ptr<Money> wallet;
};

// One way a video can end. paid is the balance afterwards, starting from an empty wallet; stored
// is the raw money record, where "" means nothing was saved.
struct VideoCase {
  const char* name;
  std::function<void(engine::ScriptedAdMediation&)> player;
  int paid;
  std::string stored;
};

class MoneyForAdsVideoTest : public MoneyForAdsTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(MoneyForAdsVideoTest, OnlyACompletedVideoPaysAndSaves) {
  const VideoCase& c = GetParam();
  StartAds();
  LoadShop();
  // The offer is announced and the ad requested during the press itself, before the network has
  // answered anything.
  button->Press();
  EXPECT_THAT(sdk.Count("ShowAd"), 1u);
  EXPECT_THAT(ads_test::JournalOf("Policy."), ElementsAre("Policy.RewardedStarted(Get money)"));
  c.player(sdk);
  EXPECT_EQ(wallet->Value(), c.paid);
  EXPECT_EQ(StoredMoney(), c.stored);
}

INSTANTIATE_TEST_SUITE_P(Paths, MoneyForAdsVideoTest,
                         ::testing::Values(
                             VideoCase{"Completed",
                                       [](engine::ScriptedAdMediation& s) {
                                         s.Display(RewardedUnit);
                                         // The reward comes while the video is still up, so the
                                         // payment is checked after Hide has closed the sequence.
                                         s.Reward(RewardedUnit);
                                         s.Hide(RewardedUnit);
                                       },
                                       500, R"({"_value":500})"},
                             VideoCase{"Cancelled",
                                       [](engine::ScriptedAdMediation& s) {
                                         s.Display(RewardedUnit);
                                         s.Hide(RewardedUnit);
                                       },
                                       0, ""},
                             VideoCase{"Failed",
                                       [](engine::ScriptedAdMediation& s) {
                                         s.FailDisplay(RewardedUnit, engine::AdErrorCode::FullscreenAdNotReady);
                                         // A Hide after a failed display must not be taken for a
                                         // finished video, so the balance stays 0.
                                         s.Hide(RewardedUnit);
                                       },
                                       0, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

// The press is dropped before the policy announces an offer, so neither a show request nor a
// RewardedStarted entry appears.
TEST_F(MoneyForAdsTest, WithNoVideoLoadedAPressDoesNothing) {
  LoadAds();  // the network has not answered yet
  LoadShop();
  button->Press();
  EXPECT_EQ(sdk.Count("ShowAd"), 0u);
  EXPECT_THAT(ads_test::JournalOf("Policy."), IsEmpty());
  EXPECT_EQ(wallet->Value(), 0);
}

// The failed attempt must leave no state behind that blocks or doubles the next payment: the
// stored 20 plus one reward of 500 gives 520, not 1020.
TEST_F(MoneyForAdsTest, AfterAFailedVideoTheButtonStillPaysForTheNextCompletedOne) {
  PlayerPrefs::SetString(JsonSaveLoad::SavedMoneyKey, R"({"_value":20})");
  StartAds();
  LoadShop();
  button->Press();
  sdk.FailDisplay(RewardedUnit, engine::AdErrorCode::FullscreenAdNotReady);
  sdk.Hide(RewardedUnit);
  // The second press needs a newly loaded video, so the network's answer is given here and the
  // world ticks before the button is pressed again.
  sdk.FinishLoad(RewardedUnit);
  fx.Tick(5, 0.1f);
  button->Press();
  sdk.Display(RewardedUnit);
  sdk.Reward(RewardedUnit);
  sdk.Hide(RewardedUnit);
  EXPECT_EQ(sdk.Count("ShowAd"), 2u);
  EXPECT_EQ(wallet->Value(), 520);
  EXPECT_EQ(StoredMoney(), R"({"_value":520})");
}

// The ads module survives the scene change while the component that asked for the video does not,
// so the late reward arrives with nobody left to pay. From the second load on, button points into
// the unloaded scene; the test therefore checks the store alone.
TEST_F(MoneyForAdsTest, AnAnswerAfterTheSceneWentPaysNothingAndDoesNotCrash) {
  StartAds();
  LoadShop();
  button->Press();
  fx.content().Write("scenes/Empty.json", R"({"kind":"scene","objects":[]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Empty"));
  sdk.Display(RewardedUnit);
  sdk.Reward(RewardedUnit);
  sdk.Hide(RewardedUnit);
  EXPECT_EQ(StoredMoney(), "");
}

}  // namespace
