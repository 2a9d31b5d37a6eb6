#pragma once
// A scene object: a name, an active flag, a Transform and ordered components.
#include <engine/core/Component.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class GameObject final : public Object {
 public:
  /// Makes an empty object in the active scene (or under `parent`), active at once.
  static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);
  ~GameObject() override;

  Transform* transform() const { return _transform; }
  bool activeSelf() const { return _activeSelf; }
  /// Own flag and every parent's.
  bool activeInHierarchy() const;
  void SetActive(bool active);
  Scene* scene() const;
  /// "Root/Child/Name", for error messages.
  std::string path() const;
  /// The physics reads a body's colliders' layer every step, a still collider's when it next moves.
  int layer = 0;
  std::string tag;

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    auto c = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  /// Adds a component of a registered type by name; null if unknown.
  Component* AddComponent(const TypeInfo& type);

  template <class T> T* GetComponent() const {
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : _components)
      if (!c->_destroyed)
        if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  /// Appends to `out`, so a caller that keeps its buffer allocates nothing.
  template <class T> void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    CollectInChildren(out, includeInactive, false);
  }

  size_t componentCount() const { return _components.size(); }
  Component* componentAt(size_t i) const { return _components[i].get(); }

  /// Asset prototypes (templates) never run callbacks.
  bool isPrototype() const { return _prototype; }

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend struct detail::SceneBuilder;
  GameObject(std::string name, bool prototype);
  void Attach(std::unique_ptr<Component> c);
  /// In a destroy walk: its disabled and destroyed callbacks are running (or have run).
  bool dying() const { return _destroyed && !_prototype; }
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;
  template <class T> T* FindInChildren(bool includeInactive) const;

  Transform* _transform = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  bool _activeSelf = true;
  bool _prototype = false;
  bool _destroyQueued = false;
  bool _destroyed = false;
  int _busy = 0;  // a component of it is being destroyed at once: the object itself must stay
  int _sceneIndex = -1;  // only meaningful for roots
  size_t _worldIndex = 0;
};

}  // namespace engine

#define ENGINE_GAMEOBJECT_DEFINED
#include <engine/core/Transform.h>
#include <engine/core/GameObjectInl.h>
