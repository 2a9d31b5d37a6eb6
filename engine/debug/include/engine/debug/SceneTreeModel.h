#pragma once
// The object tree of the loaded scenes as a flat list: each scene's row, then its objects
// depth first with children in order — the order the hierarchy walks use everywhere else.
#include <cstddef>
#include <vector>

namespace engine {

class GameObject;
class Scene;
class World;

struct SceneTreeRow {
  /// Null on a scene's own row.
  GameObject* object = nullptr;
  /// The scene the row belongs to.
  Scene* scene = nullptr;
  int depth = 0;  ///< 0 for a scene's row, 1 for its roots.
  bool activeSelf = true;
  bool activeInHierarchy = true;
  int childCount = 0;  ///< Children of the object, roots of the scene.
};

class SceneTreeModel {
 public:
  /// Re-reads the active scene, then the persistent one. Rows hold raw pointers: use them
  /// before the world runs again.
  void Rebuild(World& world);
  const std::vector<SceneTreeRow>& rows() const { return _rows; }
  /// Row index of an object, or -1.
  int IndexOf(const GameObject* object) const;

 private:
  void AddScene(Scene* scene);
  void AddObject(GameObject* go, Scene* scene, int depth);

  std::vector<SceneTreeRow> _rows;
};

}  // namespace engine
