/*
 * Hides the markers of the Pointables below it at creation and shows them together when
 * IOPlatformStarted is raised. The list is gathered once, so Pointables added later are not
 * handled.
 */
#include <game/levels/LevelEvents.h>
#include <game/world/Pointable.h>
#include <game/world/PointableContainer.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>

namespace game {

void PointableContainer::Fields(engine::FieldVisitor& f) { f("_levelEvents", _levelEvents); }

void PointableContainer::OnCreated() {
  for (Pointable* point : GetComponentsInChildren<Pointable>(false)) {
    _points.emplace_back(point);
    // Acts on the marker's object, not on the enabled state of the Pointable component.
    point->Disable();
  }
}

void PointableContainer::OnEnabled() {
  if (LevelEvents* hub = _levelEvents.get())
    hub->IOPlatformStarted.Subscribe(this, &PointableContainer::OnIOPlatformStarted);
}

void PointableContainer::OnDisabled() {
  if (LevelEvents* hub = _levelEvents.get())
    hub->IOPlatformStarted.Unsubscribe(this, &PointableContainer::OnIOPlatformStarted);
}

void PointableContainer::OnIOPlatformStarted() {
  // Entries whose reference is empty by now are passed over.
  for (auto& ref : _points)
    if (Pointable* point = ref.get()) point->Enable();
}

}  // namespace game

using game::PointableContainer;
ENGINE_REGISTER_COMPONENT(PointableContainer)
