#pragma once
// Private construction helpers shared by the loader, the cloner and the world.
#include <engine/core/GameObject.h>
#include <engine/core/World.h>

namespace engine::detail {

struct SceneBuilder {
  /// A new dormant object (never runs callbacks until woken).
  static GameObject* NewDormant(std::string name, Transform* parent);
  /// Turns a dormant tree into a live one in `scene` (or under `parent`) and activates it.
  static void Wake(GameObject* root, Transform* parent, int sceneIndex, bool activate = true);
  static void SetActiveFlag(GameObject* go, bool active) { go->_activeSelf = active; }
  static void SetEnabledFlag(Component* c, bool enabled) { c->_enabled = enabled; }
  static bool EnabledFlag(const Component* c) { return c->_enabled; }
  static void Adopt(GameObject* go, std::unique_ptr<Component> c) {
    c->_gameObject = go;
    go->_components.push_back(std::move(c));
  }
  static void DestroyDormant(GameObject* root);
};

}  // namespace engine::detail
