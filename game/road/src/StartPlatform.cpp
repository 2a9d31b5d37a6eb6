/*
 * Opens the gates once the monster has reached its last reincarnation stage. GlormContainer
 * announces the character, its Reincarnator is taken from it, and each Reincarnated event checks
 * the stage again until the gates are open.
 */
#include <game/road/Gates.h>
#include <game/road/StartPlatform.h>

#include <engine/core/Fields.h>
#include <game/fight/Character.h>
#include <game/monster/GlormContainer.h>
#include <game/monster/Reincarnator.h>

namespace game {

void StartPlatform::Fields(engine::FieldVisitor& f) { f("_glormContainer", _glormContainer)("_gates", _gates); }

void StartPlatform::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get()) c->CharacterInitialized.Subscribe(this, &StartPlatform::OnGlormInitialized);
  // Does nothing until a Reincarnator is known; on a later enabling it resumes listening to the
  // known one.
  ListenToReincarnator(true);
}

void StartPlatform::OnDisabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &StartPlatform::OnGlormInitialized);
  ListenToReincarnator(false);
}

void StartPlatform::ListenToReincarnator(bool on) {
  Reincarnator* r = _reincarnator.get();
  if (!r) return;
  if (on) r->Reincarnated.Subscribe(this, &StartPlatform::OnReincarnated);
  else r->Reincarnated.Unsubscribe(this, &StartPlatform::OnReincarnated);
}

void StartPlatform::OnGlormInitialized(Character* glorm) {
  // The old subscription has to go before the reference changes, or the former monster would keep
  // calling in and OnDisabled could no longer reach it.
  ListenToReincarnator(false);
  _reincarnator = glorm->GetComponent<Reincarnator>();
  ListenToReincarnator(true);
  // The monster may have announced its first shape before it was handed over.
  if (Reincarnator* r = _reincarnator.get(); r && r->CurrentStage() == r->MaxStage()) OnReincarnated(nullptr);
}

// The Shape argument is ignored, which is why OnGlormInitialized can pass null.
void StartPlatform::OnReincarnated(Shape*) {
  const Reincarnator* r = _reincarnator.get();
  if (!r || r->CurrentStage() != r->MaxStage() || _isGatesOpen) return;
  if (Gates* g = _gates.get()) g->Open();
  _isGatesOpen = true;
}

}  // namespace game

using game::StartPlatform;
ENGINE_REGISTER_COMPONENT(StartPlatform)
