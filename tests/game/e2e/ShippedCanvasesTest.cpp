// Every shipped level scene carries its menus wired: no reference of a menu, panel or the
// scene change is left empty, but for the few views other parts of the game fill in.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "testkit/WorldFixture.h"

namespace {

/// The names of the top-level reference fields (and reference array entries) left empty.
class EmptyRefs final : public engine::FieldVisitor {
 public:
  std::vector<std::string> empty;

  void Value(const char*, bool&) override {}
  void Value(const char*, long long&) override {}
  void Value(const char*, double&) override {}
  void Value(const char*, std::string&) override {}
  void Floats(const char*, float*, int, bool) override {}
  void Reference(const char* name, engine::RefSlot slot) override {
    if (_depth <= 1 && !slot.get(slot.ref)) empty.push_back(name && *name ? name : _array);
  }
  void Asset(const char*, engine::AssetRefBase&) override {}
  bool BeginStruct(const char*) override { return false; }
  void EndStruct() override {}
  size_t BeginArray(const char* name, size_t currentSize) override {
    ++_depth;
    _array = name ? name : "";
    return currentSize;
  }
  void EndArray() override { --_depth; }

 private:
  int _depth = 0;
  std::string _array;
};

// Filled by the views of the HUD and the monster unlocks; the menus go on without them.
const std::set<std::string> LeftForOthers = {"_newMonster",   "_background",       "_addMoneyAnimation",
                                             "_winConfetty",  "_multiplyButtonAd", "_reviveButtonAd"};

const std::set<std::string> MenuTypes = {"EndGameCanvas", "WinMenu",   "WinMenuView",        "NextLevelButton",
                                         "LoseMenu",      "GameCanvas", "StartMenu",         "FightMenu",
                                         "BaseMenu",      "SceneLoader", "EmergenceAnimation", "EndPlatformMenu",
                                         "GlormReviver",  "AnimatedAlpha"};

void Collect(engine::GameObject* go, std::set<std::string>& seen, std::vector<std::string>& faults) {
  for (size_t i = 0; i < go->componentCount(); ++i) {
    engine::Component* c = go->componentAt(i);
    const std::string type = c->typeName();
    if (!MenuTypes.count(type)) continue;
    seen.insert(type);
    EmptyRefs refs;
    c->Fields(refs);
    for (const std::string& field : refs.empty)
      if (!LeftForOthers.count(field)) faults.push_back(go->name() + "." + type + "." + field);
  }
  for (int i = 0; i < go->transform()->childCount(); ++i) Collect(go->transform()->GetChild(i)->gameObject(), seen, faults);
}

TEST(ShippedCanvases, EveryLevelSceneWiresItsMenusAndTheFade) {
  testkit::WorldFixture fx(true);
  int levels = 0;
  for (const std::string& scene : engine::SceneManager::buildScenes()) {
    if (scene == "Start" || scene == "Shop") continue;
    ++levels;
    std::string error;
    ASSERT_TRUE(fx.world().LoadSceneNow(scene, &error)) << scene << ": " << error;
    std::set<std::string> seen;
    std::vector<std::string> faults;
    bool bands = false;
    for (engine::GameObject* root : fx.world().activeScene()->roots()) {
      Collect(root, seen, faults);
      bands = bands || root->name() == "MultiplierLines";
    }
    // A level without the boss's flight has no bands to multiply its money.
    if (!bands) std::erase(faults, "WinMenu.WinMenu._moneyMultiplier");
    EXPECT_EQ(seen, MenuTypes) << scene << ": a menu is missing";
    EXPECT_EQ(faults, std::vector<std::string>{}) << scene;
  }
  EXPECT_GE(levels, 2);
}

}  // namespace
