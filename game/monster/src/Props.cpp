/*
 * Selects the closest prop of the set that belongs to the monster's current stage. It learns of
 * the monster through the container, then follows that monster's Reincarnator and selects anew
 * after each change of shape.
 */
#include <game/fight/Character.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/Props.h>
#include <game/monster/Reincarnator.h>
#include <game/world/PropsContainer.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>

namespace game {

void Props::Fields(engine::FieldVisitor& f) {
  f("_firstContainer", _firstContainer)("_secondContainer", _secondContainer)("_thirdContainer", _thirdContainer)(
      "_glormContainer", _glormContainer);
}

void Props::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get()) c->CharacterInitialized.Subscribe(this, &Props::OnGlormInitialized);
}

void Props::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get()) c->CharacterInitialized.Unsubscribe(this, &Props::OnGlormInitialized);
  if (Reincarnator* r = _reincarnator.get()) r->Reincarnated.Unsubscribe(this, &Props::OnReincarnated);
}

void Props::OnGlormInitialized(Character* glorm) {
  // Lets go of the previous monster first, so its later changes cannot trigger a selection for the
  // new one.
  if (Reincarnator* old = _reincarnator.get()) old->Reincarnated.Unsubscribe(this, &Props::OnReincarnated);
  _reincarnator = glorm ? glorm->GetComponent<Reincarnator>() : nullptr;
  Reincarnator* r = _reincarnator.get();
  if (!r) return;
  r->Reincarnated.Subscribe(this, &Props::OnReincarnated);
  // Selects at once rather than waiting for the first change of shape. The null argument is
  // harmless, as the handler ignores it and reads the stage from the Reincarnator.
  OnReincarnated(nullptr);
}

PropsContainer* Props::ContainerFor(int stage) const {
  switch (stage) {
    case 1: return _firstContainer.get();
    case 2: return _secondContainer.get();
    case 3: return _thirdContainer.get();
    // Stages above three have no set, so reaching one selects nothing new.
    default: return nullptr;
  }
}

void Props::OnReincarnated(Shape*) {
  Reincarnator* r = _reincarnator.get();
  if (!r) return;
  // A set with nothing left standing has nothing to point at.
  if (PropsContainer* set = ContainerFor(r->CurrentStage()); set && set->Count() > 0) set->SelectClosest(r->transform());
}

}  // namespace game

using game::Props;
ENGINE_REGISTER_COMPONENT(Props)
