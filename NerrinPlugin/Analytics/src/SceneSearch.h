#pragma once
// Finding the SDK objects a clean-up replaces. Clean-ups run in their created callback,
// while the scene around them may not have had its enabled callbacks yet, so "in the
// scene" means on an active object, whether or not its components are switched on yet.
#include <engine/core/GameObject.h>
#include <engine/core/World.h>

#include <vector>

namespace NerrinPlugin::Analytics::detail {

template <class T>
std::vector<T*> FindInLoadedScenes() {
  std::vector<T*> found;
  for (T* c : engine::World::Current()->FindObjectsOfType<T>(true))
    if (c->gameObject()->activeInHierarchy()) found.push_back(c);
  return found;
}

}  // namespace NerrinPlugin::Analytics::detail
