// The hierarchy panel's rows: scenes, then their objects depth first, with active flags.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/debug/SceneTreeModel.h>
#include <gtest/gtest.h>

#include "testkit/WorldFixture.h"

namespace engine {
namespace {

// Indents two spaces per level, so Coin at depth 3 gets six. A row without an object is a scene.
// An object that is itself off is marked "[off]" whatever its parents are.
std::string Describe(const SceneTreeRow& r) {
  std::string s(static_cast<size_t>(r.depth) * 2, ' ');
  if (!r.object) return s + "scene " + r.scene->name() + " (" + std::to_string(r.childCount) + ")";
  s += r.object->name();
  if (!r.activeSelf) s += " [off]";
  else if (!r.activeInHierarchy) s += " [parent off]";
  return s;
}

TEST(SceneTreeModel, ListsTheActiveThenThePersistentSceneDepthFirstWithInactiveMarks) {
  testkit::WorldFixture fx;
  fx.content().Write("scenes/Street.json", R"({"kind": "scene", "objects": [
    {"name": "Road", "children": [
      {"name": "Tile", "active": false, "children": [{"name": "Coin"}]},
      {"name": "Sign"}]},
    {"name": "Sky"}]})");
  ASSERT_TRUE(fx.world().LoadSceneNow("Street"));
  GameObject* music = GameObject::Create("Music");
  DontDestroyOnLoad(music);
  // Parented to Music after the move, Note is listed with it under the persistent scene.
  GameObject::Create("Note", music->transform());

  SceneTreeModel tree;
  tree.Rebuild(fx.world());
  std::vector<std::string> rows;
  for (auto& r : tree.rows()) rows.push_back(Describe(r));
  std::string persistent = fx.world().persistentScene()->name();
  // The count behind a scene is of its roots only: Street holds five objects but shows 2.
  EXPECT_EQ(rows, (std::vector<std::string>{"scene Street (2)", "  Road", "    Tile [off]", "      Coin [parent off]",
                                            "    Sign", "  Sky", "scene " + persistent + " (1)", "  Music",
                                            "    Note"}));
  // Street's scene row and its five objects take 0 to 5 and the persistent scene takes 6. Scene
  // rows have no object, yet a null lookup must not match them.
  EXPECT_EQ(tree.IndexOf(music), 7);
  EXPECT_EQ(tree.IndexOf(nullptr), -1);
}

}  // namespace
}  // namespace engine
