/*
 * Flattens the active and the persistent scene into one list of rows. Each scene gives a header
 * row followed by its objects depth first, parents before children. A row's descendants are
 * therefore the rows right after it that have a greater depth.
 */
#include <engine/debug/SceneTreeModel.h>

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>

namespace engine {

void SceneTreeModel::Rebuild(World& world) {
  // Keeps its capacity: the tree is rebuilt every frame the overlay shows it.
  _rows.clear();
  AddScene(world.activeScene());
  AddScene(world.persistentScene());
}

void SceneTreeModel::AddScene(Scene* scene) {
  if (!scene) return;
  SceneTreeRow row;
  row.scene = scene;
  row.childCount = static_cast<int>(scene->roots().size());
  _rows.push_back(row);
  // Roots start at depth 1, one below their scene's header row.
  for (GameObject* root : scene->roots()) AddObject(root, scene, 1);
}

void SceneTreeModel::AddObject(GameObject* go, Scene* scene, int depth) {
  Transform* t = go->transform();
  SceneTreeRow row;
  row.object = go;
  row.scene = scene;
  row.depth = depth;
  row.activeSelf = go->activeSelf();
  row.activeInHierarchy = go->activeInHierarchy();
  row.childCount = t->childCount();
  _rows.push_back(row);
  for (int i = 0; i < t->childCount(); ++i) AddObject(t->GetChild(i)->gameObject(), scene, depth + 1);
}

// Linear search; gives -1 for null or an object without a row. The null test keeps a null
// selection from matching a scene's header row.
int SceneTreeModel::IndexOf(const GameObject* object) const {
  for (size_t i = 0; i < _rows.size(); ++i)
    if (object && _rows[i].object == object) return static_cast<int>(i);
  return -1;
}

}  // namespace engine
