#pragma once
// Finding the objects of a loaded test scene by path, for tests that build their scenes
// as text and then reach into them.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

#include <string>

#include "testkit/WorldFixture.h"

namespace testkit {

/// A root of the active scene, or a descendant by "Root/Child" path.
inline engine::GameObject* Find(WorldFixture& fx, const std::string& path) {
  std::string root = path.substr(0, path.find('/'));
  for (engine::GameObject* go : fx.world().activeScene()->roots()) {
    if (go->name() != root) continue;
    if (root.size() == path.size()) return go;
    engine::Transform* t = go->transform()->Find(path.substr(root.size() + 1));
    return t ? t->gameObject() : nullptr;
  }
  return nullptr;
}

/// The component T of the object at `path`, or null.
template <class T>
T* Get(WorldFixture& fx, const std::string& path) {
  engine::GameObject* go = Find(fx, path);
  return go ? go->GetComponent<T>() : nullptr;
}

}  // namespace testkit
