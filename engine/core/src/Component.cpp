/*
 * Component operations that depend on the owning object or the current World. Enabling and
 * routines are forwarded to the World, but a component without an object only stores its enabled
 * flag and cannot start routines. Frame callbacks have base versions that do no work beyond
 * setting a flag.
 */
#include "WorldImpl.h"

#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return _gameObject ? _gameObject->transform() : nullptr; }

void Component::SetEnabled(bool enabled) {
  if (_gameObject) World::Current()->SetEnabled(this, enabled);
  else _enabled = enabled;
}

const char* Component::typeName() const {
  const TypeInfo* t = typeInfo();
  return t ? t->name.c_str() : "Component";
}

// Runs only when a subclass has no override or its override calls the base; either way the flag
// gets set.
void Component::OnFrame() { _noFrame = true; }
void Component::OnLateFrame() { _noLate = true; }
void Component::OnFixedStep() { _noFixed = true; }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (!_gameObject || !_gameObject->activeInHierarchy() || _destroyed) {
    Log::Error(std::string("Routine couldn't be started because the game object '") +
               (_gameObject ? _gameObject->name() : std::string("?")) + "' is inactive.");
    return {};
  }
  // Its routines were stopped already, or are about to be: one started now would outlive it.
  if (_gameObject->dying()) {
    Log::Error("Routine couldn't be started because the game object '" + _gameObject->path() +
               "' is being destroyed.");
    return {};
  }
  detail::RoutineTask* t = World::Current()->StartRoutine(this, std::move(routine));
  if (!t) return {};
  // The handle carries the generation beside the task pointer because World::StopRoutine takes
  // both.
  return {t, t->generation};
}

void Component::StopRoutine(RoutineHandle handle) {
  if (handle.task) World::Current()->StopRoutine(handle.task, handle.generation);
}

void Component::StopAllRoutines() { World::Current()->StopRoutines(this); }

}  // namespace engine
