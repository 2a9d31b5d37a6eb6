/*
 * Checks how the ads manager picks a banner, interstitial and rewarded source among its child
 * objects, wires them up, and how placement components reach them. Scenes are written as JSON and
 * loaded, with fake sources that write their calls to the shared journal, so a test mostly
 * compares that journal with an exact list. The manager is not initialised by loading: a test
 * loads, calls Init, clears the journal and then plays the source's part by raising its events or
 * calling its stored callback.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/BannerPlacement.h>
#include <NerrinPlugin/Ads/InterstitialAdPlacement.h>
#include <NerrinPlugin/Ads/RewardedVideoPlacement.h>
#include <NerrinPlugin/Analytics/AdSdkNames.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <gmock/gmock.h>

#include "AdsTestKit.h"

namespace ads_test {
namespace {

using namespace NerrinPlugin::Ads;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Ad kinds as mixins, so fakes can implement any set of them. Every call is journalled as
// "<object>.<call>"; the checks handed to Init are kept for the tests to try.
class FakeBanner : public IBannerSource {
 public:
  // Kept after BannerInit so that a test can call it directly, even once the manager that supplied
  // it is gone.
  PlacementCheck bannerCheck;
  // Lets a test decide when the banner becomes ready, since BannerInit itself raises nothing.
  void BannerInitialized() { Raise(OnInitialized); }

 protected:
  // The three mixins declare Who and Sdk separately. In a class that inherits several of them, the
  // one override from FAKE_COMMON serves all the declarations.
  virtual std::string Who() const = 0;
  virtual std::string Sdk() const = 0;
  // The state queries are fixed answers and do not follow the recorded calls: BannerIsShown stays
  // false even after BannerShow. Tests therefore have to look at the journal, not at the state.
  bool BannerIsInitialized() const override { return true; }
  bool BannerIsLoaded() const override { return true; }
  bool BannerIsShown() const override { return false; }
  std::string BannerSdkName() const override { return Sdk(); }
  engine::Rect BannerCurrentRect() const override { return {0, 0, 1, 1}; }
  void BannerInit(PlacementCheck check) override {
    bannerCheck = std::move(check);
    Journal().push_back(Who() + ".BannerInit");
  }
  void BannerLoad(BannerLocation location) override {
    // The location is written as its number, so a setup with "location": 0 shows up as
    // "S.BannerLoad(0)" for an object named S.
    Journal().push_back(Who() + ".BannerLoad(" + std::to_string(static_cast<int>(location)) + ")");
  }
  void BannerShow(const std::string& placement) override { Journal().push_back(Who() + ".BannerShow(" + placement + ")"); }
  void BannerHide() override { Journal().push_back(Who() + ".BannerHide"); }
  void BannerToggleActive(bool) override {}
};

class FakeInterstitial : public IInterstitialSource {
 public:
  PlacementCheck interstitialCheck;
  void InterstitialInitialized() { Raise(OnInitialized); }

 protected:
  virtual std::string Who() const = 0;
  virtual std::string Sdk() const = 0;
  bool InterstitialIsInitialized() const override { return true; }
  bool InterstitialIsLoaded() const override { return true; }
  std::string InterstitialSdkName() const override { return Sdk(); }
  void InterstitialInit(PlacementCheck check) override {
    interstitialCheck = std::move(check);
    Journal().push_back(Who() + ".InterstitialInit");
  }
  void InterstitialLoad() override { Journal().push_back(Who() + ".InterstitialLoad"); }
  void InterstitialShow(const std::string& placement) override {
    Journal().push_back(Who() + ".InterstitialShow(" + placement + ")");
  }
};

class FakeRewarded : public IRewardedSource {
 public:
  PlacementCheck rewardedCheck;
  // The callback of the latest RewardedShow. It is not called by the fake: the test calls it with
  // the outcome it wants, and a second show would overwrite it.
  RewardedCallback pending;
  void RewardedInitialized() { Raise(OnInitialized); }

 protected:
  virtual std::string Who() const = 0;
  virtual std::string Sdk() const = 0;
  bool RewardedIsInitialized() const override { return true; }
  bool RewardedIsLoaded() const override { return true; }
  std::string RewardedSdkName() const override { return Sdk(); }
  void RewardedInit(PlacementCheck check) override {
    rewardedCheck = std::move(check);
    Journal().push_back(Who() + ".RewardedInit");
  }
  void RewardedLoad() override { Journal().push_back(Who() + ".RewardedLoad"); }
  void RewardedShow(const std::string& placement, RewardedCallback callback) override {
    Journal().push_back(Who() + ".RewardedShow(" + placement + ")");
    pending = std::move(callback);
  }
};

// The members shared by the fake components. Who comes from the name of the game object, which is
// how journal entries tell two sources of the same type apart, and _sdk is filled from the "_sdk"
// field of the scene JSON. The macro leaves the access level at protected.
#define FAKE_COMMON(T)                                          \
  ENGINE_TYPE(T)                                                \
                                                                \
 public:                                                        \
  void Fields(engine::FieldVisitor& f) override { f("_sdk", _sdk); } \
                                                                \
 protected:                                                     \
  std::string Who() const override { return gameObject()->name(); } \
  std::string Sdk() const override { return _sdk; }             \
  std::string _sdk;

// Covers all three kinds, so a single child is enough for a manager to initialise.
class FakeSource : public engine::Component, public FakeBanner, public FakeInterstitial, public FakeRewarded {
  FAKE_COMMON(FakeSource)
};
// Offers a banner alone, which leaves the interstitial as the first kind that cannot be found.
class FakeBannerSource : public engine::Component, public FakeBanner {
  FAKE_COMMON(FakeBannerSource)
};
// Offers everything but rewarded, which makes rewarded the kind that cannot be found.
class FakeBannerInterstitialSource : public engine::Component, public FakeBanner, public FakeInterstitial {
  FAKE_COMMON(FakeBannerInterstitialSource)
};

// The scenes name these types as strings in their JSON, so they have to be registered before a
// scene can create them.
ENGINE_REGISTER_COMPONENT(FakeSource)
ENGINE_REGISTER_COMPONENT(FakeBannerSource)
ENGINE_REGISTER_COMPONENT(FakeBannerInterstitialSource)

// Targets for editor-bound lists.
class Outcome : public engine::Component {
  ENGINE_TYPE(Outcome)

 public:
  void Success() { Journal().push_back("Outcome.Success"); }
  void Cancel() { Journal().push_back("Outcome.Cancel"); }
  void Failure() { Journal().push_back("Outcome.Failure"); }
};
// Type and methods are registered because the call lists in the JSON refer to them by name, as in
// "method": "Success".
ENGINE_REGISTER_COMPONENT(Outcome)
ENGINE_REGISTER_METHOD(Outcome, Success)
ENGINE_REGISTER_METHOD(Outcome, Cancel)
ENGINE_REGISTER_METHOD(Outcome, Failure)

std::string Child(const std::string& name, const std::string& type, const std::string& sdk, bool active = true) {
  // One child object with a single source component. The arguments are pasted in unescaped, so a
  // quote or backslash in them would break the JSON.
  return R"({"name": ")" + name + R"(", "active": )" + (active ? "true" : "false") + R"(, "components": [{"type": ")" +
         type + R"(", "fields": {"_sdk": ")" + sdk + R"("}}]})";
}

class AdsManagerTest : public AdsTest {
 protected:
  /// A scene with a manager ("Ads", with this setup) over the given children; not initialised.
  AdsManager* Scene(const std::string& setup, const std::vector<std::string>& children,
                    const std::string& extraObjects = "") {
    // Children are joined with commas between them, while extraObjects is appended as it is after
    // the manager object. A non-empty extraObjects must therefore begin with its own comma.
    std::string kids;
    for (const auto& c : children) kids += (kids.empty() ? "" : ",") + c;
    fx.content().Write("scenes/Manager.json",
                       R"({"kind": "scene", "objects": [{"name": "Ads", "components": [{"type": "AdsManager", )"
                       R"("fields": {"_setup": )" + setup + R"(}}], "children": [)" + kids + "]}" + extraObjects + "]}");
    std::string error;
    // EXPECT lets the helper go on after a failed load, so the error text is printed and the
    // caller still gets whatever Existing returns.
    EXPECT_TRUE(fx.world().LoadSceneNow("Manager", &error)) << error;
    return AdsManager::Existing();
  }
};

// The source interfaces are not components themselves, so the cast goes sideways to the component
// that the same object also is. A null source becomes "none", which gives a readable mismatch
// instead of a crash.
std::string Named(IBannerSource* s) { return s ? dynamic_cast<engine::Component*>(s)->gameObject()->name() : "none"; }
std::string Named(IInterstitialSource* s) { return s ? dynamic_cast<engine::Component*>(s)->gameObject()->name() : "none"; }
std::string Named(IRewardedSource* s) { return s ? dynamic_cast<engine::Component*>(s)->gameObject()->name() : "none"; }

// Each case uses sources that cover all three kinds, so the same child is expected for banner,
// interstitial and rewarded. With "Max" preferred, children "X" and "Y" give A, the first one,
// while "max" and "Max" give B because case counts.
TEST_F(AdsManagerTest, EachKindTakesTheFirstSourceWithThePreferredSdkElseTheFirstSource) {
  struct Case {
    const char* name;
    std::vector<std::string> children;
    const char* chosen;
  };
  const std::vector<Case> cases = {
      {"second carries the name", {Child("A", "FakeSource", "Other"), Child("B", "FakeSource", "Max")}, "B"},
      {"none carries it", {Child("A", "FakeSource", "X"), Child("B", "FakeSource", "Y")}, "A"},
      {"the match is case-sensitive", {Child("A", "FakeSource", "max"), Child("B", "FakeSource", "Max")}, "B"},
      {"inactive sources are not candidates", {Child("A", "FakeSource", "Max", false), Child("B", "FakeSource", "Y")}, "B"},
  };
  for (const auto& c : cases) {
    AdsManager* manager = Scene(R"({"regularSdkName": "Max"})", c.children);
    ASSERT_NE(manager, nullptr);
    manager->Init();
    EXPECT_EQ(Named(AdsManager::Banner()), c.chosen) << c.name;
    EXPECT_EQ(Named(AdsManager::Interstitial()), c.chosen) << c.name;
    EXPECT_EQ(Named(AdsManager::Rewarded()), c.chosen) << c.name;
    // The name published for analytics has to be that of the source actually chosen, also when the
    // preferred name was not found.
    EXPECT_EQ(NerrinPlugin::Analytics::AdSdkNames::Get(NerrinPlugin::Analytics::AdKind::Rewarded),
              AdsManager::Rewarded()->SdkName());
  }
}

// The cases add one kind at a time. With no children all three are missing, yet the single error
// names the banner, so the search stops at the first kind it cannot find, in the order banner,
// interstitial, rewarded.
TEST_F(AdsManagerTest, AMissingKindIsReportedOnceAndNothingIsInitialised) {
  struct Case {
    std::vector<std::string> children;
    const char* missing;
  };
  const std::vector<Case> cases = {
      {{}, "IBannerSource"},
      {{Child("B", "FakeBannerSource", "")}, "IInterstitialSource"},
      {{Child("BI", "FakeBannerInterstitialSource", "")}, "IRewardedSource"},
  };
  for (const auto& c : cases) {
    AdsManager* manager = Scene("{}", c.children);
    // Loading may write to the journal too; clearing it here leaves just what Init reports.
    Journal().clear();
    manager->Init();
    const std::string m = c.missing;
    EXPECT_THAT(Journal(), ElementsAre("Log.Error: " + m + " component not found. Place any component implementing " +
                                       m + " interface on object Ads for correct operation of AdsManager."))
        << m;
    // One missing kind is enough to keep the manager uninitialised, even when the other two were
    // found.
    EXPECT_FALSE(manager->initialized());
  }
}

TEST_F(AdsManagerTest, InitWiresEachKindSoThatItsFirstAdLoadsWhenTheKindIsReady) {
  AdsManager* manager = Scene(R"({"location": 0})", {Child("S", "FakeSource", "")});
  manager->Init();
  // The repeated call must add nothing: the journal below holds one Init entry per kind, not two.
  manager->Init();
  EXPECT_THAT(Journal(), ElementsAre("S.BannerInit", "S.InterstitialInit", "S.RewardedInit"));
  EXPECT_TRUE(manager->initialized());

  Journal().clear();
  // Banner() returns the interface, and the cast gets back to the fake that implements it. As S is
  // the only child, the same object also serves the other two kinds.
  auto* fake = dynamic_cast<FakeSource*>(AdsManager::Banner());
  // The three events are raised one by one, and each must load its own kind and no other. The
  // banner load also carries the location from the setup.
  fake->BannerInitialized();
  fake->InterstitialInitialized();
  fake->RewardedInitialized();
  EXPECT_THAT(Journal(), ElementsAre("S.BannerLoad(0)", "S.InterstitialLoad", "S.RewardedLoad"));

  // A destroyed manager leaves the sources alone, and its checks refuse everything.
  engine::DestroyImmediate(manager);
  // Cleared after the manager is destroyed, so an entry from here on could only come from a
  // handler still subscribed.
  Journal().clear();
  fake->BannerInitialized();
  fake->RewardedInitialized();
  EXPECT_THAT(Journal(), IsEmpty());
  // The source still holds the check when the manager is gone, so the call must be possible and
  // answer false.
  EXPECT_FALSE(fake->bannerCheck("banner"));
}

// Names are compared as they stand: "Banner" does not match "banner", and "rewarded " with a
// trailing space does not match "rewarded". A name listed for one kind is no use to another, which
// is why the interstitial check refuses "rewarded".
TEST_F(AdsManagerTest, PlacementChecksAreExactAndLogged) {
  AdsManager* manager = Scene(R"({"bannerPlacements": ["banner"], "interstitialPlacements": ["interstitial", )"
                              R"("Interstitial"], "rewardedPlacements": ["rewarded"]})",
                              {Child("S", "FakeSource", "")});
  manager->Init();
  auto* fake = dynamic_cast<FakeSource*>(AdsManager::Banner());
  Journal().clear();
  EXPECT_TRUE(fake->bannerCheck("banner"));
  EXPECT_FALSE(fake->bannerCheck("Banner"));
  EXPECT_TRUE(fake->interstitialCheck("Interstitial"));
  EXPECT_FALSE(fake->interstitialCheck("rewarded"));
  EXPECT_TRUE(fake->rewardedCheck("rewarded"));
  EXPECT_FALSE(fake->rewardedCheck("rewarded "));
  // Refused names are logged like accepted ones, so there are six lines for six checks.
  EXPECT_THAT(Journal(), ElementsAre("Log.Message: Checking banner placement banner",
                                     "Log.Message: Checking banner placement Banner",
                                     "Log.Message: Checking interstitial ad placement Interstitial",
                                     "Log.Message: Checking interstitial ad placement rewarded",
                                     "Log.Message: Checking rewarded video placement rewarded",
                                     "Log.Message: Checking rewarded video placement rewarded "));
}

// The three objects start inactive, so that they are first enabled by the test, after the manager
// has its sources. Enabled while loading, they would act before Init.
TEST_F(AdsManagerTest, BannerAndInterstitialPlacementsActOnEnableOnlyWhenAskedTo) {
  AdsManager* manager = Scene("{}", {Child("S", "FakeSource", "")},
                              R"(, {"name": "Shown", "active": false, "components": [{"type": "BannerPlacement", )"
                              R"("fields": {"_placement": "menu"}}]})"
                              R"(, {"name": "Quiet", "active": false, "components": [{"type": "BannerPlacement", )"
                              R"("fields": {"_placement": "shop", "_showOnEnable": false}}]})"
                              R"(, {"name": "Inter", "active": false, "components": [{"type": "InterstitialAdPlacement", )"
                              R"("fields": {"_placement": "Interstitial"}}]})");
  manager->Init();
  auto find = [](const char* name) {
    // The argument true includes inactive objects, without which the lookup would miss the objects
    // before they are first switched on. The name is matched on the owning object, whichever of
    // its components comes up.
    for (auto* p : engine::World::Current()->FindObjectsOfType<engine::Component>(true))
      if (p->gameObject()->name() == name) return p->gameObject();
    return static_cast<engine::GameObject*>(nullptr);
  };
  Journal().clear();
  // Each object is switched on and off once. Shown gives a show and a hide, Quiet gives neither
  // because _showOnEnable is false, and Inter gives a show alone, as disabling it hides nothing.
  for (const char* name : {"Shown", "Quiet", "Inter"}) {
    find(name)->SetActive(true);
    find(name)->SetActive(false);
  }
  EXPECT_THAT(Journal(), ElementsAre("S.BannerShow(menu)", "S.BannerHide", "S.InterstitialShow(Interstitial)"));

  Journal().clear();
  // An explicit Show works regardless of _showOnEnable, even though the object is inactive again
  // at this point.
  find("Quiet")->GetComponent<BannerPlacement>()->Show();
  EXPECT_THAT(Journal(), ElementsAre("S.BannerShow(shop)"));
}

TEST_F(AdsManagerTest, ARewardedPlacementRaisesExactlyTheListOfTheOutcome) {
  // A button whose three outcome lists each call a different method of the Outcome with id "o" on
  // the same object. An outcome that raised a wrong or second list would add its own journal
  // entry.
  auto placement = [](const char* type) {
    return std::string(R"(, {"name": "Button", "components": [{"id": "o", "type": "Outcome"}, {"type": ")") + type +
           R"(", "fields": {"_placement": "rewarded", "_onSuccess": {"calls": [{"target": "@o", "method": "Success"}]},)"
           R"( "_onCancel": {"calls": [{"target": "@o", "method": "Cancel"}]},)"
           R"( "_onFailure": {"calls": [{"target": "@o", "method": "Failure"}]}}}]})";
  };
  struct Case {
    const char* type;
    RewardedVideoResult result;
    const char* raised;
  };
  const std::vector<Case> cases = {
      {"RewardedVideoPlacement", RewardedVideoResult::Completed, "Outcome.Success"},
      {"RewardedVideoPlacement", RewardedVideoResult::Cancelled, "Outcome.Cancel"},
      {"RewardedVideoLauncher", RewardedVideoResult::Failed, "Outcome.Failure"},
  };
  for (const auto& c : cases) {
    AdsManager* manager = Scene("{}", {Child("S", "FakeSource", "")}, placement(c.type));
    manager->Init();
    // The lookup by RewardedVideoPlacement also has to find the RewardedVideoLauncher of the third
    // case.
    auto* button = engine::FindObjectOfType<RewardedVideoPlacement>();
    ASSERT_NE(button, nullptr) << c.type;
    Journal().clear();
    // Show is called by name through the registry, using the type of the object itself, so the
    // launcher must offer the method under its own type as well.
    ASSERT_TRUE(engine::TypeRegistry::Invoke(button, button->typeInfo(), "Show")) << c.type;
    auto* fake = dynamic_cast<FakeSource*>(AdsManager::Rewarded());
    // The fake has only stored the callback so far. Calling it plays the end of the video, and the
    // matching list must be raised within this call.
    fake->pending(c.result);
    EXPECT_THAT(Journal(), ElementsAre("S.RewardedShow(rewarded)", c.raised)) << c.raised;
  }
}

// The scene has no manager, so there is no source to ask. Show must still give an answer, and it
// comes before the call returns.
TEST_F(AdsManagerTest, ARewardedPlacementWithoutAnAdsModuleFailsAtOnce) {
  fx.content().Write("scenes/Button.json",
                     R"({"kind": "scene", "objects": [{"name": "Button", "components": [{"id": "o", "type": "Outcome"},)"
                     R"( {"type": "RewardedVideoPlacement", "fields": {"_onFailure": {"calls": [{"target": "@o", "method": "Failure"}]}}}]}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Button"));
  engine::FindObjectOfType<RewardedVideoPlacement>()->Show();
  EXPECT_THAT(Journal(), ElementsAre("Outcome.Failure"));
}

}  // namespace
}  // namespace ads_test
