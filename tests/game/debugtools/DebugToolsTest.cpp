/*
 * Loads small scenes written as JSON and drives the debug tools in them as a tester would: by
 * pressing their buttons, typing into the level box or pushing a body. The results are read where
 * the game keeps them, in the saved records, the money, the shop or the body's velocity. The
 * fixture writes the scene files, loads them into a world of its own and ticks it before a test
 * looks up its objects by path. The list of overlay panels lies outside that world, so tests also
 * check that a panel goes when its object or scene does.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/debug/DebugOverlay.h>
#include <engine/physics/Rigidbody.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Button.h>
#include <game/debugtools/DebugBuildOnly.h>
#include <game/debugtools/TestLevelMenu.h>
#include <game/debugtools/TestLockHatButton.h>
#include <game/debugtools/TestMoneyButton.h>
#include <game/debugtools/TestPush.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SavedRecords.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "testkit/OffscreenDevice.h"
#include "testkit/SceneLookup.h"
#include "testkit/WorldFixture.h"

namespace game {

/// Stands in for the shop: counts the resets asked of it.
class FakeHatsLock final : public engine::Component, public IHatsLock {
  // Registered below under this name, so that a scene's JSON can create it like any other
  // component.
  ENGINE_TYPE(FakeHatsLock)
 public:
  void LockAllHats() override { ++locks; }
  int locks = 0;
};

}  // namespace game

ENGINE_REGISTER_COMPONENT(game::FakeHatsLock)

namespace game {
namespace {

class DebugToolsTest : public ::testing::Test {
 protected:
  // Takes the scene's objects as JSON text separated by commas, without the brackets; an empty
  // string gives an empty scene. The level list and Level1 are written along with it for the tests
  // that load levels. A second call replaces the scene of the first, which the tests use to check
  // what is left behind.
  void Load(const std::string& objects, int frames = 1) {
    fx.content().Write("assets/Levels.json",
                       R"({"kind":"asset","type":"Levels","fields":{"_levels":[{"_stage":0,"_category":0}]}})");
    fx.content().Write("scenes/Level1.json", R"({"kind":"scene","objects":[]})");
    fx.content().Write("scenes/Tools.json", R"({"kind":"scene","objects":[)" + objects + "]}");
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow("Tools", &error)) << error;
    fx.Tick(frames);
  }
  template <class T>
  T* Get(const std::string& path) {
    return testkit::Get<T>(fx, path);
  }
  // The list is kept without an overlay running, so tests that never open a window can still ask
  // whether the box registered its panel.
  static bool PanelShown() {
    const auto names = engine::DebugOverlay::PanelNames();
    return std::find(names.begin(), names.end(), "TestLevelMenu") != names.end();
  }

  testkit::WorldFixture fx;
};

TEST_F(DebugToolsTest, TheToolsExistOnlyInDebugBuildsPlayedWithTheOverlay) {
  // The tools start inactive and DebugBuildOnly refers to them by id, so they are active later
  // only if that component switched them on.
  const std::string scene = R"({"name":"DebugTools","components":[{"type":"DebugBuildOnly","fields":{"_tools":"@tools"}}],
           "children":[{"name":"Tools","id":"tools","active":false,
                        "components":[{"type":"TestLevelMenu","fields":{"_isActive":true}}]}]})";
  Load(scene);
  EXPECT_FALSE(testkit::Find(fx, "DebugTools/Tools")->activeSelf()) << "headless and picture runs have no overlay";
  EXPECT_FALSE(PanelShown());

  std::string why;
  auto device = testkit::OpenOffscreen(320, 240, &why);
  // Without a graphics device the second half cannot run; the half without an overlay has been
  // checked by then.
  if (!device) GTEST_SKIP() << why;
  auto overlay = engine::DebugOverlay::Create(device->nativeWindow(), device->nativeContext(), {}, &why);
  ASSERT_NE(overlay, nullptr) << why;
  // The same scene is loaded afresh, this time with an overlay already there, so that is all that
  // differs from the first load.
  Load(scene);
  // Compared with the build's own answer and not with true, so the test holds in debug and release
  // builds alike.
  EXPECT_EQ(testkit::Find(fx, "DebugTools/Tools")->activeSelf(), DebugBuildOnly::IsDebugBuild());
  EXPECT_EQ(PanelShown(), DebugBuildOnly::IsDebugBuild());
  // The overlay was made from the device's window and context, so it has to go before the device
  // does.
  overlay.reset();
}

TEST_F(DebugToolsTest, TheLevelBoxReadsWholeThirtyTwoBitNumbersOnly) {
  struct Case {
    // Blanks around the number and a sign are accepted, blanks or letters within it are not.
    // 2147483647 is the largest 32-bit number; one more is refused and does not wrap round to a
    // negative level.
    const char* text;
    bool reads;
    int number;
  } cases[] = {{"12", true, 12},     {" 7 ", true, 7},       {"+3", true, 3},          {"-2", true, -2},
               {"0", true, 0},       {"2147483647", true, 2147483647}, {"2147483648", false, 0}, {"", false, 0},
               {"abc", false, 0},    {"12a", false, 0},      {"1 2", false, 0},        {"3.5", false, 0}};
  for (const Case& c : cases) {
    int number = 0;
    EXPECT_EQ(TestLevelMenu::ParseLevelNumber(c.text, number), c.reads) << '"' << c.text << '"';
    if (c.reads) {
      EXPECT_EQ(number, c.number) << '"' << c.text << '"';
    }
  }
}

TEST_F(DebugToolsTest, TheLevelBoxLoadsTheTypedLevelThroughTheScenesLoaderWhileActive) {
  Load(R"({"name":"Setup","components":[{"type":"LevelInitializer","id":"levels","fields":{"_levels":"assets/Levels"}},
                                        {"type":"SceneLoader","fields":{"_levelInitializer":"@levels"}}]},
          {"name":"Box","components":[{"type":"TestLevelMenu","fields":{"_isActive":true}}]},
          {"name":"Off","components":[{"type":"TestLevelMenu","fields":{"_isActive":false}}]})");
  auto* box = Get<TestLevelMenu>("Box");
  EXPECT_TRUE(PanelShown());
  ASSERT_EQ(engine::DebugOverlay::PanelNames().size(), 1u) << "an inactive box draws nothing";
  // These fail at different points: "abc" is no number at all, while "0" reads as one, as the
  // table above shows, but is no level to load.
  for (const char* ignored : {"abc", "0"}) {
    box->levelNumber() = ignored;
    box->OnLoadPressed();
  }
  // A missing key proves that neither press got as far as saving a level.
  EXPECT_FALSE(engine::PlayerPrefs::HasKey(JsonSaveLoad::SavedLevelKey));
  box->levelNumber() = "12";
  box->OnLoadPressed();
  // The level typed is the one recorded, although the level list holds a single entry.
  EXPECT_EQ(JsonSaveLoad().Load(LevelRecord{}), (LevelRecord{12, 0}));
  testkit::Find(fx, "Box")->SetActive(false);
  EXPECT_FALSE(PanelShown());
  testkit::Find(fx, "Box")->SetActive(true);
  EXPECT_TRUE(PanelShown());
  // Nothing switches the box off here; its panel has to go because the object is destroyed with
  // the old scene.
  Load("");
  EXPECT_FALSE(PanelShown()) << "the box's panel goes with its scene";
}

TEST_F(DebugToolsTest, TheMoneyButtonAddsFiveThousandAndSavesAtOnceEvenAfterAReenable) {
  Load(R"({"name":"Money","components":[{"type":"MoneyInitializer"}]},
          {"name":"Button","components":[{"type":"RectTransform"},{"type":"Button"},{"type":"TestMoneyButton"}]})");
  auto* button = Get<engine::Button>("Button");
  button->Press();
  // Asking again gives the money already in use and not a fresh amount, so the 5000 from the press
  // is still there.
  EXPECT_EQ(Get<MoneyInitializer>("Money")->Initialize()->Value(), 5000);
  EXPECT_EQ(JsonSaveLoad().Load(MoneyRecord{}).value, 5000) << "saved in the same call";
  testkit::Find(fx, "Button")->SetActive(false);
  // This press must add nothing, as the object is inactive. After switching on again one press
  // gives 5000 + 0 + 5000 = 10000; a listener left over from before would make it 15000.
  button->Press();
  testkit::Find(fx, "Button")->SetActive(true);
  button->Press();
  EXPECT_EQ(Get<MoneyInitializer>("Money")->Initialize()->Value(), 10000) << "one grant per press while active";
}

TEST_F(DebugToolsTest, TheHatButtonAsksTheScenesShopToLockAllHats) {
  Load(R"({"name":"Shop","components":[{"type":"FakeHatsLock"}]},
          {"name":"Button","components":[{"type":"RectTransform"},{"type":"Button"},{"type":"TestLockHatButton"}]})");
  // The button's JSON has no reference to the shop, so the button has to find the hat lock in the
  // scene by itself.
  Get<engine::Button>("Button")->Press();
  EXPECT_EQ(Get<FakeHatsLock>("Shop")->locks, 1);
}

TEST_F(DebugToolsTest, ThePushAcceleratesTheBodyWhateverItsMass) {
  // The name also makes the ids, so two bodies in one scene do not share one. Gravity is off,
  // which leaves the push as the only thing that changes the velocity.
  auto body = [](const char* name, float mass) {
    return std::string(R"({"name":")") + name + R"(","id":")" + name + R"(","components":[{"type":"BoxCollider"},
        {"type":"Rigidbody","id":"rb)" + name + R"(","fields":{"_mass":)" + std::to_string(mass) + R"(,"_useGravity":false}},
        {"type":"TestPush","fields":{"_root":"@rb)" + name + R"(","_direction":[0,0,2],"_force":5}}]})";
  };
  Load(body("Light", 1) + "," + body("Heavy", 40));
  Get<TestPush>("Light")->Push();
  Get<TestPush>("Heavy")->Push();
  // The velocity is read after exactly one step of 0.02 s, because a longer run would make the
  // expected value depend on how long the push lasts.
  fx.Tick(1, 0.02f);
  const float light = Get<engine::Rigidbody>("Light")->velocity().z, heavy = Get<engine::Rigidbody>("Heavy")->velocity().z;
  // The direction is used at its full length of 2 and not normalised, which gives 10 m/s² and so
  // 0.2 m/s. Applied as a force, the same push would give the body of mass 40 only 10 / 40 × 0.02
  // = 0.005 m/s.
  EXPECT_NEAR(light, 10 * 0.02f, 1e-4f) << "2 × 5 m/s² over one 0.02 s step";
  EXPECT_NEAR(heavy, light, 1e-5f);
}

}  // namespace
}  // namespace game
