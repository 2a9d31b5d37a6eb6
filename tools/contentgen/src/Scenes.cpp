#include "Scenes.h"

#include "Arenas.h"
#include "Canvases.h"
#include "Catalogues.h"
#include "Fight.h"
#include "Hud.h"
#include "Feedback.h"
#include "Figure.h"
#include "Hats.h"
#include "Levels.h"
#include "Multiplier.h"
#include "RateUs.h"
#include "RoadBuilder.h"
#include "Styles.h"
#include "UpgradeWidgets.h"

#include <game/levels/EndReachedRoadHandler.h>
#include <game/levels/LevelTypes.h>

namespace contentgen {
namespace {

using engine::Vector3;

/// The two catalogues, on every object that needs the level.
Comp& AddLevelInitializer(Node& node) {
  return node.Add("LevelInitializer").Set("_levels", LevelsPath).Set("_abLevels", RoadTestLevelsPath);
}

/// The scene's one wallet, built on first use by whichever component asks first.
Comp& AddMoneyInitializer(Node& node) { return node.Add("MoneyInitializer"); }

void WriteStart(ContentWriter& out) {
  Doc doc;
  // First: the plugin builds its modules when it is created, before the game asks for them.
  doc.Root("Plugin").Add("SceneConstructor");
  Node& start = doc.Root("StartScene");
  Comp& levels = AddLevelInitializer(start);
  Comp& loader = start.Add("SceneLoader").Set("_levelInitializer", levels.Ref());
  Comp& wallet = AddMoneyInitializer(doc.Root("Money"));
  // The game's own analytics report the launch from here.
  Comp& amplitude = doc.Root("Analytics").Add("AmplitudeAnalytics")
                        .Set("_levelInitializer", levels.Ref())
                        .Set("_moneyInitializer", wallet.Ref());
  start.Add("StartScene")
      .Set("_levelInitializer", levels.Ref())
      .Set("_sceneLoader", loader.Ref())
      .Set("_amplitudeAnalytics", amplitude.Ref());
  out.Scene(StartSceneName, doc);
}

struct LevelSceneDesc {
  game::Stage stage;
  game::EndLevelType endLevelType;
  bool boss;
  const StyleColors* style;
  const char* label;  ///< shown at the top while the level waits for its start; "{0}" is the level number
  const ArenaLevel* arena = nullptr;  ///< an arena level: the road ends on its platform
};

void AddScenery(Doc& doc, const LevelSceneDesc& desc) {
  const StyleColors& st = *desc.style;
  Node& light = doc.Root("Light").Rotated(Vector3{50, -30, 0});
  light.Add("Light").Set("_color", Rgba(1, 0.97f, 0.9f)).Set("_intensity", 1.0f);
  // Fog in the horizon's colour melts the far road into the sky's lower edge.
  light.Add("RenderSettings")
      .Set("_fog", true)
      .Set("_fogColor", ColorJson(st.fog))
      .Set("_fogStart", 25)
      .Set("_fogEnd", 95)
      .Set("_ambient", Rgba(0.55f, 0.55f, 0.62f));
  // The road may wind anywhere behind the city start; the ground reaches under all of it.
  AddBox(doc.Root("Ground").At({0, -0.6f, -60}), {400, 0.2f, 400}, ColorJson(st.ground));
  // The looks the level's style painted, so a level designer can apply another style to
  // the scene (StyleSetup finds the renderers by these exact descriptions).
  light.Add("StyleSetup")
      .Set("_background", Material(ColorJson(st.fog)))
      .Set("_backgroundCity", Material(ColorJson(st.city)))
      .Set("_buildingsInner", Material(ColorJson(st.buildingsInner)))
      .Set("_buildingsOuter", Material(ColorJson(st.buildingsOuter)))
      .Set("_roadTop", RoadTopMaterial(st))
      .Set("_roadSide", RoadSideMaterial(st));
}

/// The city at the road's end: a square with the boss's place and houses around it.
Node& AddCity(Doc& doc, const LevelSceneDesc& desc, Node*& bossPlace) {
  const StyleColors& st = *desc.style;
  Node& city = doc.Root("City");
  Node& cityStart = city.Child("CityStart");
  AddBox(city.Child("Square").At({0, -0.15f, 12}), {16, 0.3f, 24}, RoadTopMaterial(st)["color"]);
  for (int i = 0; i < 4; ++i) {
    const float z = 4 + 6 * static_cast<float>(i), h = 5 + 2 * static_cast<float>(i % 3);
    AddBox(city.Child("HouseL" + std::to_string(i + 1)).At({-11, h * 0.5f, z}).Scaled({5, h, 5}), Vector3::one(),
           ColorJson(i % 2 ? st.buildingsInner : st.buildingsOuter));
    AddBox(city.Child("HouseR" + std::to_string(i + 1)).At({11, h * 0.5f, z}).Scaled({5, h, 5}), Vector3::one(),
           ColorJson(i % 2 ? st.buildingsOuter : st.buildingsInner));
  }
  // Far towers in the horizon colour, behind the square: a skyline for the fog to swallow.
  for (int i = 0; i < 7; ++i) {
    const float x = -36 + 12 * static_cast<float>(i), h = 14 + 6 * static_cast<float>((i * 3) % 4);
    AddBox(city.Child("Skyline" + std::to_string(i + 1)).At({x, h * 0.5f, 48 + 4 * static_cast<float>(i % 2)}).Scaled({9, h, 8}),
           Vector3::one(), ColorJson(st.city));
  }
  bossPlace = nullptr;
  if (desc.boss) bossPlace = &city.Child("BossPlace").At({0, 0, 10});
  return cityStart;
}

/// The wallet and the coins collected in the level, side by side.
struct LevelMoney {
  Comp& wallet;
  Comp& coins;
};

LevelMoney AddLevelMoney(Doc& doc) {
  Node& money = doc.Root("Money");
  return {AddMoneyInitializer(money), money.Add("MoneyOnLevel")};
}

/// The wallet's balance with a coin in the top-right corner, above the level plate, for
/// the whole level. Nothing on it takes a touch, so the start tap passes through.
Node& AddBalanceHud(Doc& doc, Comp& wallet, std::string& coinRef) {
  Node& hud = doc.Root("Hud");
  hud.Add("RectTransform");
  hud.Add("Canvas");
  hud.Add("CanvasScaler").Set("_referenceResolution", V2({720, 1280})).Set("_matchWidthOrHeight", 0.5f);
  Node& balance = hud.Child("Balance");
  balance.Add("RectTransform").Set("_anchorMin", V2({1, 1})).Set("_anchorMax", V2({1, 1})).Set("_pivot", V2({1, 1}))
      .Set("_anchoredPosition", V2({-14, -6})).Set("_sizeDelta", V2({200, 52}));
  // The level plate's dark glass keeps the number readable against a bright sky.
  balance.Add("UIImage").Set("_sprite", "ui/sprites/panel").Set("_type", 1).Set("_color", Rgba(0.1f, 0.12f, 0.25f, 0.55f))
      .Set("_raycastTarget", false);
  Node& coin = balance.Child("Coin");
  coin.Add("RectTransform").Set("_anchorMin", V2({0, 0.5f})).Set("_anchorMax", V2({0, 0.5f})).Set("_pivot", V2({0, 0.5f}))
      .Set("_anchoredPosition", V2({8, 0})).Set("_sizeDelta", V2({44, 44}));
  coin.Add("UIImage").Set("_sprite", "ui/sprites/coin").Set("_preserveAspect", true).Set("_raycastTarget", false);
  coinRef = coin.Ref();
  Node& label = balance.Child("Value");
  // From just right of the coin to a small margin before the plate's edge.
  label.Add("RectTransform").Set("_anchorMin", V2({0, 0})).Set("_anchorMax", V2({1, 1}))
      .Set("_anchoredPosition", V2({24, 0})).Set("_sizeDelta", V2({-72, 0}));
  // Large balances shrink to fit rather than run off the plate.
  Comp& text = label.Add("Text").Set("_text", "0").Set("_fontSize", 38).Set("_alignment", 3).Set("_bold", true)
                   .Set("_bestFit", true).Set("_minSize", 20).Set("_maxSize", 38)
                   .Set("_color", Rgba(1, 1, 1)).Set("_raycastTarget", false);
  label.Add("MoneyView").Set("_moneyInitializer", wallet.Ref()).Set("_text", text.Ref());
  return hud;
}

void WriteLevel(ContentWriter& out, const LevelSceneDesc& desc) {
  Doc doc;
  // Scene order is wake-up order: whatever listens for the spawned road (the monster's
  // set-up on the mover) comes before the Game that spawns it when created.
  Node& mover = doc.Root("Mover");
  Node& container = mover.Child("GlormContainer");
  Comp& glormContainer = container.Add("GlormContainer");
  // Before anything that looks for the main camera when created (the mouse input).
  Node& mainCamera = doc.Root("MainCamera");
  Node& roadRoot = doc.Root("Road");
  Node* bossPlace = nullptr;
  ArenaPlatform arena;
  if (desc.arena) arena = AddArenaPlatform(doc, *desc.arena, glormContainer);
  Node& cityStart = desc.arena ? *arena.roadEnd : AddCity(doc, desc, bossPlace);
  Node& hub = doc.Root("LevelEvents");
  Node& setup = doc.Root("LevelSetup");
  Node& input = doc.Root("Input");
  AddScenery(doc, desc);

  // The level: progress, road, fighters.
  Comp& levels = AddLevelInitializer(setup);
  Comp& roadContainer = roadRoot.Add("RoadContainer")
                            .Set("_roadTopMaterial", RoadTopMaterial(*desc.style))
                            .Set("_roadSideMaterial", RoadSideMaterial(*desc.style));
  Comp& roadSpawner = roadRoot.Add("RoadSpawner")
                          .Set("_container", roadContainer.Ref())
                          .Set("_cityStart", cityStart.Ref())
                          .Set("_style", desc.style->path);

  // The monster rides the mover; the container's state machine takes the gestures.
  Comp& roadMovement = mover.Add("RoadMovement").Disabled().Set("_speed", {{"OnDefaultPart", 3.5f}, {"OnSplittedPart", 7.0f}});
  container.Add("MonsterHatSetup").Set("_hats", HatProductsPath);

  BossFightScene fight;
  Comp* bossSpawner = nullptr;
  Comp* multiplier = nullptr;
  if (bossPlace) {
    fight = AddBossFightScene(doc, *bossPlace, setup, glormContainer, RoadTopMaterial(*desc.style)["color"]);
    bossSpawner = &bossPlace->Add("CharacterSpawner").Set("_container", fight.bossContainer->Ref());
    multiplier = &AddMultiplierField(doc, *fight.bossContainer, *desc.style);
  }
  Comp* bossContainer = fight.bossContainer;
  Comp& machine = container.Add("GlormStateMachine");
  glormContainer.Set("_glormStateMachine", machine.Ref());
  Comp& idle = container.Add("IdleState");
  Comp& move = container.Add("MoveState").Set("_offsetBorder", -0.5f);
  Comp& attack = container.Add("AttackState");
  machine.Set("_firstState", idle.Ref());
  auto transition = [&](const char* type, Comp& from, Comp& to) {
    container.Add(type).Set("_from", from.Ref()).Set("_to", to.Ref());
  };
  transition("StartMoveTransition", idle, move);
  transition("EndMoveTransition", move, desc.boss ? attack : idle);
  // On a branch the corrector centres the monster; drags would fight it.
  transition("SplittedRoadStartTransition", move, idle);
  transition("SplittedRoadEndTransition", idle, move);
  if (desc.boss) {
    transition("EndFightTransition", attack, idle);
    transition("ReviveTransition", idle, attack);
  }
  Comp& glormSpawner = container.Add("CharacterSpawner").Set("_container", glormContainer.Ref());
  // A gradient sky that ends in the fog colour at the horizon.
  AddMainCamera(mainCamera)
      .Set("_fieldOfView", 55)
      .Set("_farClip", 200)
      .Set("_clear", "gradient")
      .Set("_backgroundColor", ColorJson(desc.style->skyTop))
      .Set("_skyBottomColor", ColorJson(desc.style->fog));

  Comp& switcher = mover.Add("MovementSwitcher").Set("_roadMovement", roadMovement.Ref());
  mover.Add("RoadPositionCorrector");

  LevelMoney money = AddLevelMoney(doc);

  // The hub and the two handlers beside it.
  Comp& start = hub.Add("StartLevelHandler").Set("_movementSwitcher", switcher.Ref());
  Comp& end = hub.Add("EndReachedRoadHandler")
                  .Set("_endLevelType", static_cast<int>(desc.endLevelType))
                  .Set("_roadMovement", roadMovement.Ref());
  Comp& events = hub.Add("LevelEvents").Set("_glormContainer", glormContainer.Ref());
  if (bossContainer) events.Set("_bossContainer", bossContainer->Ref()).Set("_bossPusher", fight.bossPusher->Ref());
  events.Set("_moneyInitializer", money.wallet.Ref());

  Comp& glormSetup = mover.Add("GlormSetup")
                         .Set("_endReachedRoadHandler", end.Ref())
                         .Set("_roadMovement", roadMovement.Ref())
                         .Set("_roadContainer", roadContainer.Ref())
                         .Set("_glormContainer", glormContainer.Ref());
  if (bossContainer) glormSetup.Set("_bossContainer", bossContainer->Ref()).Set("_bossPusher", fight.bossPusher->Ref());
  glormSetup.Set("_moneyOnLevel", money.coins.Ref());
  Node& rig = doc.Root("CameraRig");
  Comp* platformCamera = nullptr;
  if (desc.arena) {
    AddArenaPlay(doc, *desc.arena, {mover, glormContainer, glormSetup, switcher, events, start, *arena.rivals});
    platformCamera = &AddArenaCamera(rig, glormContainer);
  }
  AddCameraRig(rig, mover, roadMovement, glormContainer, switcher, events, bossContainer, bossPlace, platformCamera);

  Comp& game = setup.Add("Game")
                   .Set("_levelInitializer", levels.Ref())
                   .Set("_glormProducts", GlormProductsPath)
                   .Set("_roadSpawner", roadSpawner.Ref())
                   .Set("_glormSpawner", glormSpawner.Ref());
  if (bossSpawner) game.Set("_bossSpawner", bossSpawner->Ref());
  Comp& loader = setup.Add("SceneLoader").Set("_levelInitializer", levels.Ref());
  Comp& audio = setup.Add("AudioState");
  Comp& vibration = setup.Add("VibrationState");
  // Asks for the banner a few seconds after the scene starts.
  Comp& ads = setup.Add("AdsSettings");

  Comp& touch = input.Add("TouchInput").Set("_sensitivity", 0.012f);
  Comp& mouse = input.Add("MouseInput");
  input.Add("InputInitializer")
      .Set("_mouseInput", mouse.Ref())
      .Set("_touchInput", touch.Ref())
      .Set("_glormContainer", glormContainer.Ref());

  LevelCanvases canvases = AddLevelCanvases(
      doc, {events, start, levels, loader, ads, money.wallet, money.coins, glormContainer, game, multiplier, desc.label});
  AddFade(doc, loader);
  std::string coinRef;
  Node& hud = AddBalanceHud(doc, money.wallet, coinRef);
  AddLevelViews(canvases, {glormContainer, money.wallet, money.coins, ads, audio, vibration, coinRef});
  // The boss levels' roads carry the city's props.
  if (desc.boss) AddPropsProgress(hud);
  AddHealthBars(doc, glormContainer, bossContainer);
  // The rate-us panel and the testers' tools pop up over everything else: a canvas of their own.
  Node& rateUsViews = doc.Root("RateUsViews");
  rateUsViews.Add("RectTransform");
  rateUsViews.Add("Canvas").Set("_sortingOrder", 2);
  rateUsViews.Add("CanvasScaler").Set("_referenceResolution", V2({720, 1280})).Set("_matchWidthOrHeight", 0.5f);
  Comp& rateUsPanel = AddRateUsPanel(rateUsViews);
  Node& analytics = doc.Root("Analytics");
  Comp& amplitude = analytics.Add("AmplitudeAnalytics")
                        .Set("_levelInitializer", levels.Ref())
                        .Set("_moneyInitializer", money.wallet.Ref());
  analytics.Add("AmplitudeAnalyticsEventSender")
      .Set("_levelEvents", events.Ref())
      .Set("_adsSettings", ads.Ref())
      .Set("_amplitudeAnalytics", amplitude.Ref());
  AddRateUs(doc.Root("RateUs"), levels, events, rateUsPanel);
  AddDebugTools(doc, rateUsViews, rateUsPanel);
  if (desc.arena) AddArenaViews(doc, *desc.arena, {mover, glormContainer, glormSetup, switcher, events, start, *arena.rivals});

  out.Scene(std::string(game::StageName(desc.stage)), doc);
}

}  // namespace

void WriteScenes(ContentWriter& out) {
  WriteCanvasAnimators(out);
  WriteStart(out);
  constexpr const char* LevelLabel = "Level {0}";
  constexpr const char* BonusLabel = "Level {0} - Bonus";
  WriteLevel(out, {game::Stage::Level1, game::EndLevelType::Default, true, &DayStyle(), LevelLabel});
  WriteLevel(out, {game::Stage::BonusLevel1, game::EndLevelType::Bonus, false, &SunsetStyle(), BonusLabel});
  for (const LevelContent& l : LaterLevels())
    WriteLevel(out, {l.stage, game::EndLevelType::Default, true, l.road.style, LevelLabel});
  for (const BonusContent& b : LaterBonusLevels())
    WriteLevel(out, {b.stage, game::EndLevelType::Bonus, false, b.road.style, BonusLabel});
  for (const ArenaLevel& a : ArenaLevels())
    WriteLevel(out, {a.stage, game::EndLevelType::IO, false, a.style, LevelLabel, &a});
  // The start scene first: it is where a launch begins.
  Json list = {{"scenes", Json::array({StartSceneName, std::string(game::StageName(game::Stage::Level1)),
                                       std::string(game::StageName(game::Stage::BonusLevel1))})}};
  for (const LevelContent& l : LaterLevels()) list["scenes"].push_back(std::string(game::StageName(l.stage)));
  for (const BonusContent& b : LaterBonusLevels()) list["scenes"].push_back(std::string(game::StageName(b.stage)));
  for (const ArenaLevel& a : ArenaLevels()) list["scenes"].push_back(a.name());
  out.Text("scenes.json", list.dump(2) + "\n");
}

}  // namespace contentgen
