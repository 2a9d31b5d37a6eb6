/*
 * Shows a tutorial object when the level hub raises IOPlatformStarted and hides it on the next
 * press. The hub is looked up once on creation, and the subscription lasts only while the
 * component is enabled.
 */
#include <game/hud/TutorView.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/input/Input.h>
#include <engine/input/Touch.h>
#include <game/levels/LevelEvents.h>

namespace game {
namespace {

bool PrimaryPointerPressed() {
  if (engine::Input::GetMouseButtonDown(0)) return true;
  // The count is tested first so that touch 0 is read only when it exists; a held finger no longer
  // counts.
  return engine::Input::touchCount() > 0 && engine::Input::GetTouch(0).phase == engine::TouchPhase::Began;
}

}  // namespace

void TutorView::Fields(engine::FieldVisitor& f) { f("_tutor", _tutor); }

void TutorView::OnCreated() { _levelEvents = engine::FindObjectOfType<LevelEvents>(); }

void TutorView::OnEnabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Subscribe(this, &TutorView::OnIOPlatformStarted);
}

void TutorView::OnDisabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Unsubscribe(this, &TutorView::OnIOPlatformStarted);
}

void TutorView::OnIOPlatformStarted() {
  if (engine::GameObject* tutor = _tutor.get()) tutor->SetActive(true);
}

void TutorView::OnFrame() {
  // Polled each frame, so a press before the tutorial appears just deactivates it again.
  if (!PrimaryPointerPressed()) return;
  if (engine::GameObject* tutor = _tutor.get()) tutor->SetActive(false);
}

}  // namespace game

using game::TutorView;
ENGINE_REGISTER_COMPONENT(TutorView)
