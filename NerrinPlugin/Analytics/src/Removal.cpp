/*
 * Null or dead targets are ignored; live ones are switched off before Destroy, because destruction
 * itself waits until the frame ends.
 */
#include "Removal.h"

#include <engine/core/GameObject.h>
#include <engine/core/World.h>

namespace NerrinPlugin::Analytics::detail {

void RemoveComponentNow(engine::Component* component) {
  if (!component || !component->IsAlive()) return;
  component->SetEnabled(false);
  engine::Destroy(component);
}

void RemoveObjectNow(engine::GameObject* object) {
  if (!object || !object->IsAlive()) return;
  object->SetActive(false);
  engine::Destroy(object);
}

}  // namespace NerrinPlugin::Analytics::detail
