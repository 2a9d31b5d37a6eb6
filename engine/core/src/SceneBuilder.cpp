/*
 * Builds object trees in a dormant state, turns them live in one step, or frees them. NewDormant
 * makes and links prototype objects, and Wake later clears that state on the whole tree before
 * attaching it to a parent or a scene.
 */
#include "SceneBuilder.h"

#include <engine/core/Transform.h>

namespace engine::detail {

namespace {
void Collect(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (int i = 0; i < go->transform()->childCount(); ++i) Collect(go->transform()->GetChild(i)->gameObject(), out);
}
}  // namespace

GameObject* SceneBuilder::NewDormant(std::string name, Transform* parent) {
  World* w = World::Current();
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), true));
  GameObject* raw = go.get();
  w->Register(std::move(go));
  if (parent) {
    raw->_transform->_parent = parent;
    parent->_children.push_back(raw->_transform);
  }
  return raw;
}

void SceneBuilder::Wake(GameObject* root, Transform* parent, int sceneIndex, bool activate) {
  World* w = World::Current();
  std::vector<GameObject*> all;
  Collect(root, all);
  // The whole tree leaves the prototype state before ActivateTree, so activation does not meet a
  // half-woken tree.
  for (GameObject* go : all) {
    go->_prototype = false;
    go->_transform->_created = true;
  }
  if (parent) {
    root->_transform->_parent = parent;
    parent->_children.push_back(root->_transform);
    root->_transform->MarkDirty();
  } else {
    w->AddRoot(root, sceneIndex);
  }
  if (activate && root->activeInHierarchy()) w->ActivateTree(root);
}

void SceneBuilder::DestroyDormant(GameObject* root) {
  World* w = World::Current();
  if (!w || !root) return;
  // Unlinked first, so the surviving parent keeps no pointer to a freed child.
  if (root->_transform->_parent) {
    root->_transform->_parent->RemoveChild(root->_transform);
    root->_transform->_parent = nullptr;
  }
  std::vector<GameObject*> all;
  Collect(root, all);
  // Collect lists parents before children; going backwards frees children first, while their
  // parents still exist.
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    (*it)->_destroyed = true;
    w->FreeObject(*it);
  }
}

}  // namespace engine::detail
