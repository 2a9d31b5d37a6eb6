/*
 * Builds game objects around a Transform that the constructor makes and stores as the first
 * component, then attaches further components to them. A prototype object just stores its state:
 * switching it active sets a flag, and attaching a component runs no callback. For other objects,
 * creation and activation go through the current World, and a component added under an active
 * hierarchy gets its callback at once.
 */
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <engine/platform/Assert.h>

namespace engine {

GameObject::GameObject(std::string name, bool prototype) : _prototype(prototype) {
  SetName(std::move(name));
  auto t = std::make_unique<Transform>();
  _transform = t.get();
  t->_gameObject = this;
  // A prototype's Transform stays marked as not created until SceneBuilder::Wake sets the flag.
  t->_created = !prototype;
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
  return World::Current()->CreateObject(std::move(name), parent);
}

bool GameObject::activeInHierarchy() const {
  // Walks up to the root, so one inactive ancestor is enough for false.
  for (const Transform* t = _transform; t; t = t->parent())
    if (!t->gameObject()->_activeSelf) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (_prototype) {
    _activeSelf = active;
    return;
  }
  World::Current()->SetActive(this, active);
}

Scene* GameObject::scene() const {
  const GameObject* r = _transform->root()->gameObject();
  // The index is read from the root: negative means no scene, 0 the persistent scene, anything
  // else the active one.
  if (r->_sceneIndex < 0) return nullptr;
  World* w = World::Current();
  return r->_sceneIndex == 0 ? w->persistentScene() : w->activeScene();
}

std::string GameObject::path() const {
  std::string p = name();
  for (Transform* t = _transform->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
  return p;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->_gameObject = this;
  _components.push_back(std::move(c));
  if (_prototype) return;
  // Kept (the caller holds the pointer) but never started: it goes with its object.
  if (!ENGINE_ASSERT(!_destroyed, std::string("'").append(path()).append("' is being destroyed: the ")
                                       .append(raw->typeName())
                                       .append(" added now never runs and goes with it; add components before "
                                               "destroying.")))
    return;
  if (activeInHierarchy()) {
    // Set before the callback, so code reached from OnCreated already finds the component marked
    // as created.
    raw->_created = true;
    raw->OnCreated();
    World::Current()->RefreshComponent(raw);
  }
}

Component* GameObject::AddComponent(const TypeInfo& type) {
  if (!type.createComponent) return nullptr;
  auto c = type.createComponent();
  Component* raw = c.get();
  Attach(std::move(c));
  return raw;
}

}  // namespace engine
