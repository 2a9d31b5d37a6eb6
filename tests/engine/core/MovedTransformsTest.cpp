// The world's list of watched transforms that moved: what the physics step reads instead of
// walking every collider.
#include "testkit/WorldFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <gtest/gtest.h>

#include <algorithm>

using namespace engine;

namespace {

// True only for exactly one entry, so a transform listed twice fails the EXPECT_TRUE checks just
// as a missing one does.
bool Listed(World& w, const Transform* t) {
  const auto& moved = w.movedTransforms();
  return std::count(moved.begin(), moved.end(), t) == 1;
}

}  // namespace

TEST(MovedTransforms, ListsWatchedTransformsOnceWhenTheyOrAParentMove) {
  testkit::WorldFixture fx;
  World& w = fx.world();
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  GameObject* still = GameObject::Create("still");
  child->transform()->Watch(w);
  still->transform()->Watch(w);
  // Start from an empty list, so the checks below see only the moves that follow.
  w.ClearMovedTransforms();

  parent->transform()->SetPosition({1, 0, 0});  // unwatched itself, but it moves the child
  // A second cause of movement for the same child: its parent's move and its own turn must still
  // leave one entry, hence the size of 1 below.
  child->transform()->SetLocalRotation(Quaternion::Euler({0, 90, 0}));
  EXPECT_TRUE(Listed(w, child->transform()));
  EXPECT_FALSE(Listed(w, parent->transform()));
  EXPECT_FALSE(Listed(w, still->transform()));
  EXPECT_EQ(w.movedTransforms().size(), 1u);

  w.ClearMovedTransforms();
  EXPECT_TRUE(w.movedTransforms().empty());
  EXPECT_FALSE(child->transform()->hasChanged);
  // Clearing also reset hasChanged, so this is a fresh change: losing a parent counts as a move
  // even though no position or rotation is set.
  child->transform()->SetParent(nullptr);
  EXPECT_TRUE(Listed(w, child->transform()));
}

TEST(MovedTransforms, UnwatchingOrDestroyingTakesATransformOffTheList) {
  testkit::WorldFixture fx;
  World& w = fx.world();
  GameObject* a = GameObject::Create("a");
  GameObject* b = GameObject::Create("b");
  GameObject* c = GameObject::Create("c");
  for (GameObject* go : {a, b, c}) go->transform()->Watch(w);
  a->transform()->Watch(w);  // two watchers: one Unwatch keeps it listed
  for (GameObject* go : {a, b, c}) go->transform()->SetPosition({0, 1, 0});

  // Watches are counted: this takes a from 2 to 1 and its entry stays, the next takes it to 0 and
  // drops the entry that was already pending.
  a->transform()->Unwatch();
  EXPECT_TRUE(Listed(w, a->transform()));
  a->transform()->Unwatch();
  EXPECT_FALSE(Listed(w, a->transform()));
  w.DestroyImmediate(b);
  EXPECT_EQ(w.movedTransforms(), std::vector<Transform*>{c->transform()});
  // Nobody watches a now, so moving it adds nothing and c remains the single entry.
  a->transform()->SetPosition({0, 2, 0});
  EXPECT_EQ(w.movedTransforms().size(), 1u);
}
