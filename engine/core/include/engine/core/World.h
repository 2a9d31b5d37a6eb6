#pragma once
// The running game: objects, scenes, the frame loop and the lifecycle.
//
// Frame(dt): input -> fixed steps (fixed-step callbacks, physics, contacts,
// routines waiting on a fixed step; as many 0.02 s steps as scaled time asks)
// -> first-frame callbacks -> every-frame callbacks -> routines waiting on
// time, frames and conditions -> tweens -> animators -> after-every-frame
// callbacks -> end-of-frame routines -> deferred destroys and scene loads -> render.
//
// Lifecycle: an object gets its created callbacks the first time it is active in
// the hierarchy (scene load, instantiate, or first activation), all components'
// created before any of that object's enabled callbacks, objects in hierarchy
// order. First-frame callbacks run before the component's first per-frame
// callback. Destroy takes effect at the end of the frame.
#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine {

class GameObject;
class Component;
class Transform;
class Template;
class Scene;

enum class FramePhase { Input, FixedStep, AfterFixedStep, Update, Tweens, Animators, LateUpdate, Render, Count };

/// Per-world state of an engine module (physics world, tween manager, renderer...).
class WorldExtension {
 public:
  virtual ~WorldExtension() = default;
};

class Scene {
 public:
  const std::string& name() const { return _name; }
  bool isLoaded() const { return _loaded; }
  const std::vector<GameObject*>& roots() const { return _roots; }
  int index() const { return _index; }

 private:
  friend class World;
  std::string _name;
  std::vector<GameObject*> _roots;
  bool _loaded = false;
  int _index = -1;
};

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  /// The world that callbacks run in (one at a time).
  static World* Current();

  /// One frame of `dt` real seconds.
  void Frame(float dt);
  /// Several frames of the same length (tests and the headless runner).
  void Run(int frames, float dt);

  /// Called every frame in `phase`, lower `order` first. Returns an id for RemoveHook.
  int AddHook(FramePhase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(int id);

  /// The module state of type T, made on first use and kept for the world's life.
  template <class T>
  T& Extension() {
    auto it = _extensions.find(typeid(T));
    if (it != _extensions.end()) return *static_cast<T*>(it->second.get());
    auto* raw = new T();
    _extensionOrder.push_back(typeid(T));
    _extensions.emplace(typeid(T), std::unique_ptr<WorldExtension>(raw));
    return *raw;
  }
  template <class T>
  T* FindExtension() {
    auto it = _extensions.find(typeid(T));
    return it == _extensions.end() ? nullptr : static_cast<T*>(it->second.get());
  }

  // Scenes
  Scene* activeScene() { return _scenes[_active].get(); }
  Scene* persistentScene() { return _scenes[0].get(); }
  Scene* CreateScene(std::string name);
  /// Loads content/scenes/<name>.json at once, replacing the active scene; false (logged) on error.
  /// Refused (an assert, then loaded at the end of the frame) while an object is being
  /// destroyed at once or ForEachComponent walks.
  bool LoadSceneNow(std::string_view name, std::string* error = nullptr);
  /// Loads at the end of this frame (what game code should call).
  void LoadScene(std::string_view name);
  /// Parses a scene file's text into the active scene; nothing is added on error.
  bool LoadSceneText(std::string_view sceneName, std::string_view text, std::string_view fileName, std::string* error);
  /// Moves a root object into the persistent scene that outlives scene loads.
  void DontDestroyOnLoad(GameObject* go);
  const std::string& pendingSceneLoad() const { return _pendingScene; }

  // Objects
  GameObject* CreateObject(std::string name, Transform* parent);
  GameObject* Instantiate(const GameObject* original, Transform* parent);
  GameObject* Instantiate(const Template* tmpl, Transform* parent);
  void Destroy(Object* obj);
  /// At once, for tools and tests. Refused (an assert, then a deferred Destroy) while the
  /// object, a descendant or a component of it is being destroyed, and during ForEachComponent.
  /// While an object is being destroyed nothing moves in or out of its tree, and a component
  /// added to it never runs.
  void DestroyImmediate(Object* obj);
  void SetActive(GameObject* go, bool active);
  void SetEnabled(Component* c, bool enabled);
  /// Every component of the loaded scenes, active ones only unless asked. `fn` may add
  /// components and objects (not visited) and deactivate objects (then skipped); it may not
  /// destroy at once (see DestroyImmediate).
  void ForEachComponent(const std::function<void(Component*)>& fn, bool includeInactive = false);
  template <class T>
  T* FindObjectOfType(bool includeInactive = false);
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false);

  void SendFocus(bool focused);
  void SendPause(bool paused);

  size_t objectCount() const { return _objects.size(); }

  /// Watched transforms (see Transform::Watch) changed since the last ClearMovedTransforms,
  /// each once, in no particular order.
  const std::vector<Transform*>& movedTransforms() const;
  /// Empties the list and clears the listed transforms' `hasChanged`.
  void ClearMovedTransforms();

  // Used by the component runtime.
  detail::RoutineTask* StartRoutine(Component* owner, Routine routine);
  void StopRoutine(detail::RoutineTask* task, uint32_t generation);
  void StopRoutines(Component* owner);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Component;
  friend struct detail::SceneBuilder;
  friend struct detail::RoutineTask;
  struct Impl;
  std::unique_ptr<Impl> _impl;
  std::vector<std::unique_ptr<Scene>> _scenes;
  int _active = 1;
  std::string _pendingScene;
  std::vector<std::unique_ptr<GameObject>> _objects;
  std::unordered_map<std::type_index, std::unique_ptr<WorldExtension>> _extensions;
  std::vector<std::type_index> _extensionOrder;

  void Register(std::unique_ptr<GameObject> go);
  void AddRoot(GameObject* go, int sceneIndex);
  void RemoveRoot(GameObject* go);
  std::vector<Ref<GameObject>> TreeRefs(GameObject* root);
  void ActivateTree(GameObject* go);
  void DeactivateTree(GameObject* go);
  void RefreshComponent(Component* c);
  void CreateComponentsOf(GameObject* go);
  void DestroyNow(GameObject* go);
  void DestroyComponentNow(Component* c);
  /// True (after an assert and a deferred Destroy) when freeing `obj` now would pull it from
  /// under a walk in progress: ForEachComponent, or the walk destroying `busy`.
  bool RefuseImmediateDestroy(Object* obj, const GameObject* busy);
  /// `parent`, or null (after an assert) when it is being destroyed.
  static Transform* LivingParent(Transform* parent, const GameObject* copy);
  void FreeObject(GameObject* go);
  void ProcessEndOfFrame();
  void UnloadScene(Scene* scene);
  void ResumeRoutines(detail::WaitKind phase);
  template <class F>
  void WalkList(int list, F&& call);
  static bool Unimplemented(const Component* c, int list);

 public:
  /// A dormant copy of `src` (no callbacks), for loaders and Instantiate.
  GameObject* CloneTree(const GameObject* src, Transform* parent, bool asPrototype);
};

/// Shorthands over the current world.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
GameObject* Instantiate(const Template* tmpl, Transform* parent = nullptr);
template <class T>
T* Instantiate(const T* component, Transform* parent = nullptr);
void Destroy(Object* obj);
void DestroyImmediate(Object* obj);
void DontDestroyOnLoad(GameObject* go);
template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  return World::Current()->FindObjectOfType<T>(includeInactive);
}

class SceneManager {
 public:
  /// Replaces the active scene at the end of the frame.
  static void LoadScene(std::string_view name);
  static const std::string& activeSceneName();
  /// Scenes that ship with the game, in build order (content/scenes.json).
  static const std::vector<std::string>& buildScenes();
  static int sceneCountInBuildSettings() { return static_cast<int>(buildScenes().size()); }
};

}  // namespace engine

#include <engine/core/GameObject.h>

namespace engine {

template <class T>
T* World::FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachComponent(
      [&](Component* c) {
        if (!found) found = dynamic_cast<T*>(c);
      },
      includeInactive);
  return found;
}

template <class T>
std::vector<T*> World::FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachComponent(
      [&](Component* c) {
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
      },
      includeInactive);
  return out;
}

template <class T>
T* Instantiate(const T* component, Transform* parent) {
  const GameObject* src = component->gameObject();
  GameObject* copy = World::Current()->Instantiate(src, parent);
  if (!copy) return nullptr;
  // Same position in the component list as the original.
  for (size_t i = 0; i < src->componentCount(); ++i)
    if (src->componentAt(i) == component) return dynamic_cast<T*>(copy->componentAt(i));
  return copy->GetComponent<T>();
}

}  // namespace engine
