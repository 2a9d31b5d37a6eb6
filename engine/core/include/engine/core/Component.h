#pragma once
// A behaviour attached to one GameObject. Override the callbacks you need;
// never call the base versions (the engine uses them to learn which ones a
// type does not implement, and stops calling those).
#include <engine/core/Object.h>
#include <engine/core/Routine.h>

#include <vector>

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collider;
struct Collision;
struct TypeInfo;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  /// Enabled, on an object active in the hierarchy, and not yet destroyed.
  bool isActiveAndEnabled() const { return _on; }

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;

  /// Runs `routine` until its first wait. Logs an error and returns an empty
  /// handle when the object is inactive.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  /// The editor fields of this type: one list serves loading, cloning and the inspector.
  virtual void Fields(FieldVisitor&) {}
  const char* typeName() const;

  // Lifecycle (see World for the exact order).
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnDisabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnFrame();
  virtual void OnLateFrame();
  virtual void OnFixedStep();
  virtual void OnDestroyed() {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Physics contacts, for the components of the collider's object and of its body's object.
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider*) {}
  virtual void OnTriggerStay(Collider*) {}
  virtual void OnTriggerExit(Collider*) {}

 private:
  friend class GameObject;
  friend class World;
  friend struct detail::SceneBuilder;
  friend struct detail::RoutineTask;
  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _on = false;        // enabled callback delivered, disabled not yet
  bool _created = false;   // created callback delivered
  bool _started = false;   // first-frame callback delivered
  bool _pendingStart = false;
  bool _destroyed = false;
  bool _destroyQueued = false;
  // Which per-frame lists this component is in; -1 when not listed.
  int _listIndex[3] = {-1, -1, -1};
  // Set by the base per-frame callbacks: the type does not implement them.
  bool _noFrame = false, _noLate = false, _noFixed = false;
  int _routineCount = 0;
};

}  // namespace engine

#include <engine/core/GameObject.h>
