// Template bodies of GameObject and Component lookups. They need both
// GameObject and Transform complete, whichever of the two headers came first.
// (No #pragma once: the guard below opens only once both are defined.)
#if defined(ENGINE_TRANSFORM_DEFINED) && defined(ENGINE_GAMEOBJECT_DEFINED) && !defined(ENGINE_GAMEOBJECT_INL)
#define ENGINE_GAMEOBJECT_INL

namespace engine {

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (Transform* t = _transform; t; t = t->parent()) {
    GameObject* g = t->gameObject();
    if (!includeInactive && !g->activeInHierarchy()) continue;
    if (T* c = g->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
  if (!includeInactive && !activeInHierarchy()) return;
  for (auto& c : _components) {
    if (c->_destroyed) continue;
    if (auto* t = dynamic_cast<T*>(c.get())) {
      out.push_back(t);
      if (firstOnly) return;
    }
  }
  for (int i = 0; i < _transform->childCount(); ++i) {
    _transform->GetChild(i)->gameObject()->CollectInChildren(out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}

template <class T>
T* GameObject::FindInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  for (auto& c : _components)
    if (!c->_destroyed)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  for (int i = 0; i < _transform->childCount(); ++i)
    if (T* t = _transform->GetChild(i)->gameObject()->FindInChildren<T>(includeInactive)) return t;
  return nullptr;
}

// No list for a single answer: this one runs in frames (a smash looks up its burst's emitter).
template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  return FindInChildren<T>(includeInactive);
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  CollectInChildren(out, includeInactive, false);
  return out;
}

template <class T> T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return _gameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInParent(bool inc) const { return _gameObject->GetComponentInParent<T>(inc); }
template <class T> T* Component::GetComponentInChildren(bool inc) const { return _gameObject->GetComponentInChildren<T>(inc); }
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool inc) const {
  return _gameObject->GetComponentsInChildren<T>(inc);
}

}  // namespace engine
#endif
