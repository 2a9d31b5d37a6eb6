/*
 * Builds a complete arena scene from JSON text and gives tests short ways to reach its creatures
 * and indicators. The ArenaWorld constructor writes the animator and the scene, loads them, hands
 * the monster to its container and collects the rivals. OpenArena then raises the fake road end,
 * which reaches the views through the road handler and the LevelEvents hub they all refer to.
 * Tests change sizes or positions after that, run frames through fx and read the views back.
 * FakeRoadEnd is only declared here, so the test program has to register it once in a source file.
 */
#pragma once
// An arena seen from above for the indicator views: a 720x1280 screen, a camera 30 m up
// looking down (screen up = world +z), the monster at the origin, rivals where the test
// puts them, and the three views on an unscaled overlay canvas (canvas units = pixels).
// The arena opens when the test says so.
#include <engine/anim/Animator.h>
#include <engine/core/Event.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/render/Camera.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arena/IOSize.h>
#include <game/arenahud/IOEnemyPointer.h>
#include <game/arenahud/IOStrip.h>
#include <game/arenahud/IndicatorHolder.h>
#include <game/arenahud/IOIndicatorListView.h>
#include <game/arenahud/IOIndicatorView.h>
#include <game/arenahud/IOSizeListView.h>
#include <game/arenahud/IOSizeView.h>
#include <game/arenahud/IOSortedIndicators.h>
#include <game/fight/Character.h>
#include <game/levels/RoadContracts.h>
#include <game/monster/GlormContainer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testkit/SceneLookup.h"
#include "testkit/TestEvent.h"
#include "testkit/WorldFixture.h"

namespace arenahudtest {

/// The road's end, raised by the test to open the arena.
class FakeRoadEnd final : public engine::Component, public game::IRoadEndSource {
  ENGINE_TYPE(FakeRoadEnd)
 public:
  // Hands out the same event the test raises, so whoever subscribes through the interface hears
  // EndReached.Raise().
  engine::EventSink<>& endReached() override { return EndReached; }
  testkit::TestEvent<> EndReached;
};

// A rival's place on the ground; the scene puts its height at 0.
struct Rival {
  float x, z;
};

// A RectTransform anchored to its parent's lower left corner with a centred pivot. The extra text
// goes inside the fields, so it has to start with a comma. It may repeat a key, as _anchorMax does
// for the stretched lists, and then relies on the later value winning.
inline std::string Rect(const std::string& extra = "") {
  return R"({"type":"RectTransform","fields":{"_anchorMin":[0,0],"_anchorMax":[0,0],"_pivot":[0.5,0.5])" + extra + "}}";
}

class ArenaWorld {
 public:
  explicit ArenaWorld(std::vector<Rival> rivals) {
    // Set before the scene loads, so the camera and the canvas start with the size the tests'
    // pixel values assume.
    engine::Application::SetScreenSize({720, 1280});
    // Labels and rows share this controller. The three states play the same empty clip, so only
    // the state's name tells them apart. Grown and Dead have no way out, which lets a test still
    // see them many frames after the trigger. With no exit time and no duration, a trigger takes
    // effect on the next animator step.
    fx.content().Write("animators/Arena.json", R"({"kind":"asset","type":"AnimatorControllerAsset","fields":{
      "name":"Arena","parameters":[{"name":"IncreaseSize","type":"Trigger"},{"name":"Died","type":"Trigger"}],
      "clips":[{"name":"Still","length":1,"loop":true,"curves":[]}],
      "layers":[{"name":"Base","defaultState":"Still","states":[
        {"name":"Still","clip":"Still","transitions":[
          {"destination":"Grown","conditions":[{"mode":"If","parameter":"IncreaseSize"}],"hasExitTime":false,"duration":0},
          {"destination":"Dead","conditions":[{"mode":"If","parameter":"Died"}],"hasExitTime":false,"duration":0}]},
        {"name":"Grown","clip":"Still"},{"name":"Dead","clip":"Still"}]}]}})");
    std::string enemyObjects;
    // Names run from Rival0 in the order given, and the lookup after loading relies on that. A
    // rival {4, 3} placed first becomes Rival0 at [4.000000,0,3.000000].
    for (size_t i = 0; i < rivals.size(); ++i)
      enemyObjects += std::string(i ? "," : "") + R"({"name":"Rival)" + std::to_string(i) + R"(","position":[)" +
                 std::to_string(rivals[i].x) + ",0," + std::to_string(rivals[i].z) +
                 R"(],"components":[{"type":"IOBossMovement"},{"type":"IOSize","fields":{"_color":[1,0.2,0.2,1]}}]})";
    const std::string animator = R"({"type":"Animator","fields":{"_controller":"animators/Arena"}})";
    // Label, Slot, Row and Pointer are templates and inactive, so they do not show up as
    // indicators themselves. The crown's image starts disabled, so a label is uncrowned until a
    // leader is picked. Ids such as @hub and @glormBox tie the views to the same hub, container
    // and enemies.
    fx.content().Write("scenes/Arena.json", R"({"kind":"scene","objects":[
      {"name":"Camera","position":[0,30,0],"rotation":[90,0,0],"components":[{"type":"Camera"}]},
      {"name":"Hub","components":[
        {"type":"EndReachedRoadHandler","fields":{"_endLevelType":2,"_roadMovement":"@mover"}},
        {"type":"LevelEvents","id":"hub"}],
       "children":[{"name":"Mover","components":[{"type":"FakeRoadEnd","id":"mover"}]}]},
      {"name":"GlormBox","components":[{"type":"GlormContainer","id":"glormBox"}]},
      {"name":"Glorm","components":[{"type":"Character","id":"glorm"},{"type":"IOSize","fields":{"_isPlayer":true,"_color":[0.2,1,0.2,1]}}]},
      {"name":"Enemies","components":[{"type":"IOEnemyContainer","id":"enemies","fields":{"_glormContainer":"@glormBox"}}],
       "children":[)" + enemyObjects + R"(]},
      {"name":"Hud","components":[{"type":"RectTransform"},{"type":"Canvas"}],"children":[
        {"name":"Labels","components":[)" + Rect(R"(,"_anchorMax":[1,1])") + R"(,
          {"type":"IOSizeListView","fields":{"_levelEvents":"@hub","_glormContainer":"@glormBox","_enemyContainer":"@enemies","_template":"@label"}}],
         "children":[{"name":"Label","active":false,"components":[)" + Rect(R"(,"_sizeDelta":[200,60])") + R"(,
            {"type":"IOSizeView","id":"label","fields":{"_crown":"@crown","_name":"@name"}},)" + animator + R"(],
           "children":[{"name":"Crown","components":[)" + Rect() + R"(,{"type":"UIImage","id":"crown","enabled":false}]},
                       {"name":"Name","components":[)" + Rect() + R"(,{"type":"Text","id":"name"}]}]}]},
        {"name":"Board","components":[)" + Rect(R"(,"_anchorMin":[0,1],"_anchorMax":[0,1],"_anchoredPosition":[150,-100],"_sizeDelta":[260,400])") + R"(,
          {"type":"IOIndicatorListView","id":"board","fields":{"_levelEvents":"@hub","_glormContainer":"@glormBox","_ioEnemyContainer":"@enemies",
            "_template":"@row","_holderTemplate":"@slot","_spacing":10}},
          {"type":"IOSortedIndicators","fields":{"_indicatorList":"@board"}}],
         "children":[
          {"name":"Slot","active":false,"components":[)" + Rect(R"(,"_anchorMin":[0.5,1],"_anchorMax":[0.5,1],"_anchoredPosition":[0,-30])") + R"(,{"type":"IndicatorHolder","id":"slot"}]},
          {"name":"Row","active":false,"components":[)" + Rect(R"(,"_anchorMin":[0.5,0.5],"_anchorMax":[0.5,0.5],"_sizeDelta":[240,50])") + R"(,
            {"type":"IOIndicatorView","id":"row","fields":{"_size":"@size","_strip":"@strip"}},{"type":"IndicatorPivot"},)" + animator + R"(],
           "children":[{"name":"Size","components":[)" + Rect() + R"(,{"type":"Text","id":"size"}]},
                       {"name":"Strip","components":[)" + Rect(R"(,"_sizeDelta":[40,20])") + R"(,{"type":"UIImage"},{"type":"IOStrip","id":"strip"}]}]}]},
        {"name":"Pointers","components":[)" + Rect(R"(,"_anchorMax":[1,1])") + R"(,
          {"type":"IOEnemyPointerList","fields":{"_levelEvents":"@hub","_enemyContainer":"@enemies","_pointerTemplate":"@pointer"}}],
         "children":[{"name":"Pointer","active":false,"components":[)" + Rect(R"(,"_sizeDelta":[80,60])") + R"(,
            {"type":"IOEnemyPointer","id":"pointer","fields":{"_contentContainer":"@arrow","_fillImage":"@fill"}}],
           "children":[{"name":"Arrow","components":[{"type":"RectTransform","id":"arrow","fields":{"_sizeDelta":[80,60]}},{"type":"UIImage","id":"fill"}]}]}]}]}]})");
    std::string error;
    // EXPECT is used because gtest's ASSERT returns from the function, which a constructor does
    // not allow.
    EXPECT_TRUE(fx.world().LoadSceneNow("Arena", &error)) << error;
    fx.Tick();
    glorm = Get<game::Character>("Glorm");
    // The container is not linked to the monster in the scene text, so it gets it here, before a
    // test can open the arena.
    Get<game::GlormContainer>("GlormBox")->Init(glorm);
    enemies = Get<game::IOEnemyContainer>("Enemies");
    // The parameter hides the field of the same name, hence this->.
    for (size_t i = 0; i < rivals.size(); ++i) this->rivals.push_back(Get<game::IOBossMovement>("Enemies/Rival" + std::to_string(i)));
    fx.Tick();
  }

  // The frames after the event give the views time to place what they show. Tests that check
  // settled positions can ask for more than one.
  void OpenArena(int frames = 1) {
    Get<FakeRoadEnd>("Hub/Mover")->EndReached.Raise();
    fx.Tick(frames);
  }

  template <class T>
  T* Get(const std::string& path) {
    return testkit::Get<T>(fx, path);
  }
  game::IOSize* GlormSize() { return glorm->GetComponent<game::IOSize>(); }
  // Takes the index from the constructor's list: RivalSize(1) belongs to Rival1.
  game::IOSize* RivalSize(size_t i) { return rivals[i]->IOSize(); }

  // Empty entries are skipped, so an index is not tied to a creature for good: with two rivals the
  // monster's label is at 2, and at 1 once a rival's label has gone.
  std::vector<game::IOSizeView*> Labels() {
    std::vector<game::IOSizeView*> out;
    for (const auto& r : Get<game::IOSizeListView>("Hud/Labels")->Instances())
      if (r) out.push_back(r.get());
    return out;
  }
  game::IOIndicatorListView* Board() { return Get<game::IOIndicatorListView>("Hud/Board"); }
  // Searches the whole world and keeps the active ones, which leaves out the template. A rival in
  // view still counts, because its pointer hides the Arrow child and stays active itself.
  std::vector<game::IOEnemyPointer*> Pointers() {
    std::vector<game::IOEnemyPointer*> out;
    for (auto* p : fx.world().FindObjectsOfType<game::IOEnemyPointer>())
      if (p->gameObject()->activeInHierarchy()) out.push_back(p);
    return out;
  }

  // Owns the loaded world. The pointers below refer to objects in it and own nothing.
  testkit::WorldFixture fx;
  game::Character* glorm = nullptr;
  game::IOEnemyContainer* enemies = nullptr;
  std::vector<game::IOBossMovement*> rivals;
};

// Looks at layer 0, the controller's only one. Without an Animator the answer is false for any
// state. A trigger set in this frame shows only after a tick.
inline bool InState(const engine::Component* c, const char* state) {
  const auto* animator = c->GetComponent<engine::Animator>();
  return animator && animator->GetCurrentAnimatorStateInfo(0).IsName(state);
}

}  // namespace arenahudtest
