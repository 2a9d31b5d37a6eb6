/*
 * Tests the HUD's views against the game state behind them: the growth bar, the level strip, the
 * setting toggles, the frame-rate label and the button with an ad. Each test builds its scene as
 * JSON, with "@id" strings wiring components together, then changes the state and reads the
 * labels, sprites, colours and flags that result. Saved records and catalogues have to be written
 * before the scene loads, because the views read them as they start. Audio, vibration and
 * preferences are reached through static calls, so the toggle fixture resets the two switches
 * itself.
 */
#include <engine/audio/AudioListener.h>
#include <engine/core/Transform.h>
#include <engine/anim/Animator.h>
#include <engine/input/InputInjector.h>
#include <engine/platform/Haptics.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/ui/Button.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/Text.h>
#include <engine/ui/Toggle.h>
#include <engine/ui/TouchPointerBridge.h>
#include <engine/ui/UIImage.h>
#include <game/fight/Character.h>
#include <game/hud/ButtonWithAd.h>
#include <game/hud/CellLevels.h>
#include <game/hud/FpsCounter.h>
#include <game/hud/FpsView.h>
#include <game/hud/IncreaseProgressView.h>
#include <game/hud/LevelProgressCounter.h>
#include <game/hud/SettingToggleView.h>
#include <game/levels/GameAudio.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/levels/SavedRecords.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/Increaser.h>

#include <memory>

#include "HudFixture.h"

using namespace game;
using hudtest::Canvas;
using hudtest::HudWorld;

namespace {

// The path must lead to an object with a Text, since the result is used directly.
std::string TextOf(HudWorld& w, const std::string& path) { return w.Get<engine::Text>(path)->text(); }
bool Active(HudWorld& w, const std::string& path) { return w.Find(path)->activeSelf(); }

// The monster's growth over three stages (thresholds 0.3, 1 and 2, from size 0.5) and a
// bar wired to its container as the level canvas wires it.
struct GrowthBar : HudWorld {
  // Init comes after Load has already run a frame, so the view is awake before this call hands the
  // container its character. The bar therefore has to pick up the monster when it arrives, not
  // just at its own start.
  GrowthBar() {
    Load(R"({"name":"Container","components":[{"type":"GlormContainer","id":"container"}]},
      {"name":"Glorm","scale":[0.5,0.5,0.5],"components":[{"type":"Character"},
         {"type":"Size","fields":{"_minValue":0.3,"_maxValue":3}},{"type":"Increaser"},
         {"type":"Reincarnator","fields":{"_reincarnationTime":0.1,"_reincarnationStages":[
            {"Shape":"@s1","RequiredSize":0.3},{"Shape":"@s2","RequiredSize":1},{"Shape":"@s3","RequiredSize":2}]}}],
       "children":[{"name":"S1","components":[{"type":"Shape","id":"s1"}]},
                   {"name":"S2","active":false,"components":[{"type":"Shape","id":"s2"}]},
                   {"name":"S3","active":false,"components":[{"type":"Shape","id":"s3"}]}]},)" +
         Canvas("Hud", R"({"name":"Bar","id":"bar","components":[{"type":"RectTransform","fields":{"_anchoredPosition":[0,500]}}],
           "children":[
             {"name":"Fill","components":[{"type":"RectTransform"},{"type":"UIImage","id":"fill","fields":{"_type":2}}]},
             {"name":"Left","components":[{"type":"RectTransform"},{"type":"Text","id":"left","fields":{"_text":"?"}}]},
             {"name":"Right","components":[{"type":"RectTransform"},{"type":"Text","id":"right","fields":{"_text":"?"}}]},
             {"name":"Center","components":[{"type":"RectTransform"},{"type":"Text","id":"center","fields":{"_text":"MAX"}}]}]})",
                R"(,{"type":"IncreaseProgressView","fields":{"_glormContainer":"@container","_fillDuration":0.2,
                  "_panel":"@bar","_progress":"@fill","_leftText":"@left","_rightText":"@right","_centerText":"@center"}})"));
    Get<GlormContainer>("Container")->Init(Get<Character>("Glorm"));
    increaser = Get<Increaser>("Glorm");
    fill = Get<engine::UIImage>("Hud/Bar/Fill");
    bar = Find("Hud/Bar")->transform();
  }
  Increaser* increaser = nullptr;
  engine::UIImage* fill = nullptr;
  engine::Transform* bar = nullptr;
};

}  // namespace

// Walks the size through all three stages. The fill is the share of the way from one threshold to
// the next: at 0.65 it is (0.65 - 0.3) / (1 - 0.3) = 0.5, and at 1.5 it is (1.5 - 1) / (2 - 1) =
// 0.5.
TEST(GrowthBar, FollowsTheStagesAndFillsCompletelyAtTheLastShape) {
  GrowthBar w;
  // The starting size of 0.5 is already above the first threshold of 0.3, yet the bar stays at 0
  // until something grows.
  EXPECT_FLOAT_EQ(w.fill->fillAmount(), 0) << "empty before the first growth";
  EXPECT_FALSE(Active(w, "Hud/Bar/Center"));

  w.increaser->Increase(0.15f);  // 0.65: half-way through stage 1
  // Longer than the _fillDuration of 0.2 s, so the fill has settled when it is read.
  w.fx.RunFor(0.3f);
  EXPECT_NEAR(w.fill->fillAmount(), 0.5f, 1e-4f);
  EXPECT_EQ(TextOf(w, "Hud/Bar/Left"), "1");
  EXPECT_EQ(TextOf(w, "Hud/Bar/Right"), "2");

  w.increaser->Increase(0.85f);  // 1.5: half-way through stage 2
  w.fx.RunFor(0.3f);
  EXPECT_NEAR(w.fill->fillAmount(), 0.5f, 1e-4f);
  EXPECT_EQ(TextOf(w, "Hud/Bar/Left"), "2");
  EXPECT_EQ(TextOf(w, "Hud/Bar/Right"), "3");

  w.increaser->Increase(0.6f);  // 2.1: the last stage, barely into it
  w.fx.RunFor(0.3f);
  EXPECT_FLOAT_EQ(w.fill->fillAmount(), 1) << "full at the last shape whatever the progress";
  // At the last stage there is no next number to show, so both side labels give way to the centre
  // one.
  EXPECT_FALSE(Active(w, "Hud/Bar/Left"));
  EXPECT_FALSE(Active(w, "Hud/Bar/Right"));
  EXPECT_TRUE(Active(w, "Hud/Bar/Center"));
}

TEST(GrowthBar, ShakesAndComesBackToWhereItWasLaidOut) {
  GrowthBar w;
  // Taken before any growth, so it is the laid-out position and not one from the middle of a
  // shake.
  const engine::Vector3 rest = w.bar->localPosition();
  // 0.5 + 0.6 = 1.1, which passes the threshold of 1.
  w.increaser->Increase(0.6f);  // a new stage: the big shake
  w.fx.RunFor(0.1f);
  EXPECT_GT((w.bar->localPosition() - rest).magnitude(), 0.5f) << "it moves while shaking";
  // 1.2 is still stage 2, so no new stage is reached. This shake begins while the bar is
  // displaced; taking that position as its rest would leave the bar off its place for good.
  w.increaser->Increase(0.1f);  // a small one on top of it
  w.fx.RunFor(0.7f);
  EXPECT_NEAR((w.bar->localPosition() - rest).magnitude(), 0, 1e-4f);
}

TEST(GrowthBar, HiddenAndShownAgainItStillFollowsTheMonster) {
  GrowthBar w;
  w.increaser->Increase(0.15f);
  w.fx.RunFor(0.3f);
  // Hiding the canvas disables the view along with it. Whatever ties it to the monster must work
  // again once it is shown, or the left label would stay at "1".
  w.Find("Hud")->SetActive(false);
  w.fx.Tick();
  w.Find("Hud")->SetActive(true);
  w.increaser->Increase(0.6f);  // 1.25: stage 2
  w.fx.RunFor(0.3f);
  EXPECT_EQ(TextOf(w, "Hud/Bar/Left"), "2");
}

namespace {

// Five cells laid out left to right, each with a number label, an image and the animator.
std::string Strip() {
  // Builds the cells and the list of references to them in one loop, so the counter's _cellLevels
  // has the same left-to-right order as the objects. The catalogue named by LevelInitializer must
  // have been written before this scene is loaded.
  std::string cells, refs;
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    // The index goes into every name and id: cell 3 is "Cell3" with the id "cell3", and its label
    // has the id "num3".
    cells += (i ? "," : "") + std::string(R"({"name":"Cell)") + n +
             R"(","components":[{"type":"RectTransform"},{"type":"UIImage"},{"type":"Animator","fields":{"_controller":"animators/Cell"}},
               {"type":"CellLevels","id":"cell)" + n + R"(","fields":{"_numberLevelText":"@num)" + n + R"(",
                 "_normalCategory":"ui/sprites/category_normal","_bonusCategory":"ui/sprites/category_bonus",
                 "_bossCategory":"ui/sprites/category_boss","_ioCategory":"ui/sprites/category_io"}}],
              "children":[{"name":"Number","components":[{"type":"RectTransform"},{"type":"Text","id":"num)" + n + R"("}]}]})";
    refs += (i ? "," : "") + std::string("\"@cell") + n + "\"";
  }
  return R"({"name":"Setup","components":[{"type":"LevelInitializer","fields":{"_levels":"assets/Levels"}}]},)" +
         Canvas("Strip", cells,
                R"(,{"type":"LevelProgressCounter","fields":{"_lockedColor":[0.5,0.5,0.5,1],"_cellLevels":[)" + refs + "]}}");
}

}  // namespace

TEST(LevelStrip, ShowsTheRealLevelNumbersAndTheCataloguesCategories) {
  // `number` is the level as the player counts it, and `index` is its entry in the catalogue. The
  // two differ once the catalogue has been played through. In the third case, level 7 at entry 0
  // sits in the middle cell, so the five cells take entries 4, 5, 0, 1 and 2 with categories 0, 3,
  // 0, 1 and 0, which reads "ninbn". Categories 1 and 2 both read as 'b', since the bonus and boss
  // sprites start with the same letter.
  struct Case {
    int number, index;
    std::vector<int> categories;  // the catalogue's
    std::string numbers;          // of the five cells
    int current;
    std::string sprites;  // each cell's category, by the first letter of its sprite's kind
  } cases[] = {
      {1, 0, {0, 1, 0, 2, 0, 3}, "1 2 3 4 5", 0, "nbnbn"},
      {2, 1, {0, 1, 0, 2, 0, 3}, "1 2 3 4 5", 1, "nbnbn"},
      // Beyond level 2 at entry 0: the first two cells take the last two entries.
      {7, 0, {0, 1, 0, 2, 0, 3}, "5 6 7 8 9", 2, "ninbn"},
      // A one-entry catalogue repeats it; nothing reaches before its start.
      {9, 0, {1}, "7 8 9 10 11", 2, "bbbbb"},
  };
  for (const Case& c : cases) {
    HudWorld w;
    w.WriteCatalogue(c.categories);
    // Stored before the load, because the strip works out its cells from this record when the
    // scene starts.
    JsonSaveLoad().Save(LevelRecord{c.number, c.index});
    w.Load(Strip());
    std::string numbers, sprites;
    for (int i = 0; i < 5; ++i) {
      const std::string cell = "Strip/Cell" + std::to_string(i);
      numbers += (i ? " " : "") + TextOf(w, cell + "/Number");
      const engine::Sprite* s = w.Get<engine::UIImage>(cell)->sprite();
      const std::string path = s ? s->assetPath() : "";
      // "category_" has 9 characters, so the index lands on the letter after it: 'n' for
      // "ui/sprites/category_normal". A cell without a sprite gives '-'.
      sprites += path.empty() ? '-' : path[path.find("category_") + 9];
      // _lockedColor has a red of 0.5, so 0.9 separates the dimmed cells from those left bright.
      const bool locked = w.Get<engine::UIImage>(cell)->color().r < 0.9f;
      // Cells up to and including the current one are open; those to its right are locked.
      EXPECT_EQ(locked, i > c.current) << "level " << c.number << " cell " << i;
      EXPECT_EQ(w.Get<engine::Animator>(cell)->GetBool(CellLevels::Move), i == c.current)
          << "level " << c.number << " cell " << i;
    }
    EXPECT_EQ(numbers, c.numbers) << "level " << c.number;
    EXPECT_EQ(sprites, c.sprites) << "level " << c.number;
    EXPECT_EQ(w.Get<LevelProgressCounter>("Strip")->currentCellNumber(), c.current);
  }
}

TEST(LevelStrip, WithoutACatalogueItReportsTheMissingReferenceAndLeavesTheCells) {
  HudWorld w;
  w.Load(Canvas("Strip", "", R"(,{"type":"LevelProgressCounter"})"));
  bool named = false;
  // Looks for the field's name alone, so the rest of the message may change freely.
  for (const std::string& line : w.fx.logLines()) named |= line.find("_levels") != std::string::npos;
  EXPECT_TRUE(named);
}

namespace {

// The two switches and a toggle for each, as the start menu lays them out: sound at
// (100, 1180), vibration at (220, 1180), 100 units square.
struct Toggles : HudWorld {
  // Can be called again after a restart: it sets the switches and then loads the same scene anew.
  void Start() {
    // Both switches are turned on before the load, so an "off" seen afterwards must come from the
    // stored record and not from an earlier test or launch.
    engine::Haptics::SetEnabled(true);
    GameAudio::SetPaused(false);
    // Anchoring to (0, 0) makes the anchored position equal to the screen point, so Tap can aim at
    // the same numbers.
    auto toggle = [](const char* name, const char* setting, const char* on, const char* off, int x) {
      return std::string(R"({"name":")") + name + R"(","components":[
        {"type":"RectTransform","fields":{"_anchorMin":[0,0],"_anchorMax":[0,0],"_anchoredPosition":[)" +
             std::to_string(x) + R"(,1180]}},{"type":"UIImage"},{"type":"Toggle"},
        {"type":"SettingToggleView","fields":{"_setting":")" + setting + R"(","_on":"ui/sprites/)" + on +
             R"(","_off":"ui/sprites/)" + off + R"("}}]})";
    };
    Load(R"({"name":"Settings","components":[{"type":"AudioState","id":"audio"},{"type":"VibrationState","id":"vibration"}]},)" +
         Canvas("Menu", toggle("Sound", "@audio", "sound_on", "sound_off", 100) + "," +
                            toggle("Vibration", "@vibration", "vibration_on", "vibration_off", 220)));
  }
  // The two switches are static and outlive the world, so they are turned back on for the tests
  // that follow.
  ~Toggles() {
    engine::Haptics::SetEnabled(true);
    GameAudio::SetPaused(false);
  }
  void Tap(engine::Vector2 at) {
    engine::InputInjector::Tap(1, at);
    // The frames let the injected tap travel through the bridge to the toggle before the caller
    // checks anything.
    fx.Tick(3);
  }
  std::string Icon(const std::string& path) {
    const engine::Sprite* s = Get<engine::UIImage>(path)->sprite();
    return s ? s->assetPath() : "(none)";
  }
  bool On(const std::string& path) { return Get<engine::Toggle>(path)->isOn(); }
  // Returns the raw stored JSON, which the tests compare as a whole; field names and their order
  // matter too.
  static std::string Stored() { return engine::PlayerPrefs::GetString(JsonSaveLoad::SavedSettingsKey, "(none)"); }

  // Refers to the world inside the base class's fixture. As a member of the derived class it is
  // destroyed first, while that world still exists.
  std::unique_ptr<engine::TouchPointerBridge> bridge = std::make_unique<engine::TouchPointerBridge>(fx.world());
};

}  // namespace

TEST(SettingToggles, ATapSilencesTheGameAndStopsVibrationAndTheChoiceOutlivesARestart) {
  Toggles w;
  w.Start();
  EXPECT_EQ(w.Icon("Menu/Sound"), "ui/sprites/sound_on");
  EXPECT_TRUE(w.On("Menu/Sound"));

  w.Tap({100, 1180});
  EXPECT_TRUE(engine::AudioListener::pause()) << "every sound of the world is held";
  EXPECT_TRUE(GameAudio::paused());
  EXPECT_TRUE(engine::Haptics::IsEnabled()) << "the other switch is not touched";
  EXPECT_EQ(w.Icon("Menu/Sound"), "ui/sprites/sound_off");
  EXPECT_FALSE(w.On("Menu/Sound"));
  // One tap writes the whole record, so the setting that was not touched must be stored with its
  // current value.
  EXPECT_EQ(Toggles::Stored(), R"({"_isAudioEnable":false,"_isVibrationEnable":true})");

  w.Tap({220, 1180});
  EXPECT_FALSE(engine::Haptics::IsEnabled());
  EXPECT_EQ(w.Icon("Menu/Vibration"), "ui/sprites/vibration_off");
  EXPECT_EQ(Toggles::Stored(), R"({"_isAudioEnable":false,"_isVibrationEnable":false})");

  // A new launch: the stored choice holds from the first frame, before any tap.
  w.bridge.reset();
  // The bridge belongs to the world that ends here, so it is released first and a new one is made
  // from world() afterwards.
  w.fx.Restart();
  w.bridge = std::make_unique<engine::TouchPointerBridge>(w.fx.world());
  // Start turns both switches on again, so the checks below pass only if loading the scene applies
  // the stored record.
  w.Start();
  EXPECT_TRUE(engine::AudioListener::pause());
  EXPECT_FALSE(engine::Haptics::IsEnabled());
  EXPECT_EQ(w.Icon("Menu/Sound"), "ui/sprites/sound_off");
  EXPECT_EQ(w.Icon("Menu/Vibration"), "ui/sprites/vibration_off");
  EXPECT_FALSE(w.On("Menu/Sound"));

  w.Tap({100, 1180});
  EXPECT_FALSE(engine::AudioListener::pause()) << "and a tap brings the sound back";
  EXPECT_EQ(w.Icon("Menu/Sound"), "ui/sprites/sound_on");
  // Vibration stays off: the sound tap must save the restored value, not a default.
  EXPECT_EQ(Toggles::Stored(), R"({"_isAudioEnable":true,"_isVibrationEnable":false})");
}

TEST(SettingToggles, AViewEnabledLaterShowsTheStoredState) {
  Toggles w;
  // Sound off and vibration on, saved before the scene exists.
  JsonSaveLoad().Save(SettingsRecord{false, true});
  w.Start();
  engine::GameObject* sound = w.Find("Menu/Sound");
  sound->SetActive(false);
  w.fx.Tick();
  sound->SetActive(true);
  // Read without another tick, so the icon has to be right as soon as the object is enabled.
  EXPECT_EQ(w.Icon("Menu/Sound"), "ui/sprites/sound_off");
  EXPECT_EQ(w.Icon("Menu/Vibration"), "ui/sprites/vibration_on");
}

TEST(FrameRate, TheAverageClimbsOverTheRangeAndTheLabelStopsAtTwoDigits) {
  HudWorld w;
  // Load's last argument is 0 here, so no frame has run and the ticks below are the first to enter
  // the counter's buffer.
  w.Load(Canvas("Fps", R"({"name":"Label","components":[{"type":"RectTransform"},{"type":"Text","id":"label"}]})",
                R"(,{"type":"FpsCounter","fields":{"_frameRange":60}},{"type":"FpsView","fields":{"_averageLabel":"@label",
                  "_fpsColors":[{"Color":[0,1,0,1],"MinFPS":50},{"Color":[1,1,0,1],"MinFPS":25},{"Color":[1,0,0,1],"MinFPS":0}]}})"),
         0);
  auto* counter = w.Get<FpsCounter>("Fps");
  auto* label = w.Get<engine::Text>("Fps/Label");
  w.fx.Tick(30, 1.0f / 30);
  // The average always divides by the full range: 30 frames at 30 and 30 empty entries give 900 /
  // 60 = 15.
  EXPECT_EQ(counter->AverageFPS(), 15) << "half the buffer written";
  w.fx.Tick(30, 1.0f / 30);
  EXPECT_EQ(counter->AverageFPS(), 30);
  // One more frame, so the label shows the finished average whichever of the two components
  // updates first.
  w.fx.Tick(1, 1.0f / 30);
  EXPECT_EQ(label->text(), "30");
  // 30 lies between the limits of 25 and 50, hence the middle colour.
  EXPECT_EQ(label->color(), (engine::Color{1, 1, 0, 1}));

  // The edges of the label: 144 is cut to two digits as "99", 7 is padded to "07", and -3 becomes
  // "00" in the lowest colour. 50 gets the top colour, so a MinFPS limit includes its own value.
  struct Case {
    int fps;
    const char* shown;
    engine::Color color;
  } cases[] = {{144, "99", {0, 1, 0, 1}}, {7, "07", {1, 0, 0, 1}}, {-3, "00", {1, 0, 0, 1}}, {50, "50", {0, 1, 0, 1}}};
  auto* view = w.Get<FpsView>("Fps");
  for (const Case& c : cases) {
    // Called directly, so any number can be tried without producing real frames at that rate.
    view->Display(label, c.fps);
    EXPECT_EQ(label->text(), c.shown) << c.fps;
    EXPECT_EQ(label->color(), c.color) << c.fps;
  }
}

TEST(ButtonWithAd, ShowsTheVideoLookOnlyWithASignalAndGatesTheButton) {
  HudWorld w;
  // The part's name doubles as its component's id, which is how "@Icon" in the fields finds the
  // image.
  auto part = [](const char* name, const char* type) {
    return std::string(R"({"name":")") + name + R"(","components":[{"type":"RectTransform"},{"type":")" + type +
           R"(","id":")" + name + R"("}]})";
  };
  w.Load(Canvas("Menu", R"({"name":"Double","components":[{"type":"RectTransform"},{"type":"UIImage"},{"type":"Button"},
      {"type":"Animator","fields":{"_controller":"animators/Cell"}},
      {"type":"ButtonWithAd","fields":{"_defaultText":"@Text","_textNoSignal":"@NoSignalText","_iconAd":"@Icon","_iconNoSignal":"@NoSignalIcon"}}],
      "children":[)" + part("Text", "Text") + "," + part("NoSignalText", "Text") + "," + part("Icon", "UIImage") + "," +
                            part("NoSignalIcon", "UIImage") + "]}"));
  auto* look = w.Get<ButtonWithAd>("Menu/Double");
  // One digit per part, the normal pair first and the no-signal pair second, so "1100" is the
  // normal look.
  auto shown = [&] {
    std::string s;
    for (const char* p : {"Text", "Icon", "NoSignalText", "NoSignalIcon"}) s += Active(w, std::string("Menu/Double/") + p) ? '1' : '0';
    return s;
  };
  // Drawing one look and then the other shows that each call also hides the opposite pair.
  look->RenderNoSignal();
  EXPECT_EQ(shown(), "0011");
  look->RenderDefault();
  EXPECT_EQ(shown(), "1100");
  auto* button = w.Get<engine::Button>("Menu/Double");
  look->DisableInteractable();
  EXPECT_FALSE(button->interactable());
  look->EnableInteractable();
  EXPECT_TRUE(button->interactable());
}
