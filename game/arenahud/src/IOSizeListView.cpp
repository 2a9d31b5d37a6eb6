/*
 * Creates the labels at the arena's start event and listens to each of them. A label's Changed
 * makes it go over all labels and give the crown to the highest counter; a label's Destroyed takes
 * it off the list. The monster's counter is remembered from CharacterInitialized, which has to
 * come before the start event for the monster to get a label. The order of the list matters, as it
 * settles ties.
 */
#include <game/arenahud/IOSizeListView.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arena/IOSize.h>
#include <game/arenahud/IOSizeView.h>
#include <game/fight/Character.h>
#include <game/levels/LevelEvents.h>
#include <game/monster/GlormContainer.h>

#include <algorithm>

namespace game {

void IOSizeListView::Fields(engine::FieldVisitor& f) {
  f("_levelEvents", _levelEvents)("_glormContainer", _glormContainer)("_enemyContainer", _enemyContainer)("_template", _template);
}

void IOSizeListView::OnEnabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Subscribe(this, &IOSizeListView::OnIOPlatformStarted);
  if (GlormContainer* c = _glormContainer.get()) c->CharacterInitialized.Subscribe(this, &IOSizeListView::OnGlormInitialized);
}

void IOSizeListView::OnDisabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Unsubscribe(this, &IOSizeListView::OnIOPlatformStarted);
  if (GlormContainer* c = _glormContainer.get()) c->CharacterInitialized.Unsubscribe(this, &IOSizeListView::OnGlormInitialized);
}

void IOSizeListView::OnGlormInitialized(Character* glorm) {
  _glormSize = glorm ? glorm->GetComponent<IOSize>() : nullptr;
}

void IOSizeListView::OnIOPlatformStarted() {
  _instances.clear();
  if (IOEnemyContainer* enemies = _enemyContainer.get())
    for (const auto& boss : enemies->AllEnemies())
      if (IOBossMovement* b = boss.get()) Create(b->IOSize());
  // Last, so that a tie in the crown's walk goes to the monster.
  Create(_glormSize.get());
}

// Without a counter or a template nothing is made, which covers a monster that was never
// initialised.
void IOSizeListView::Create(IOSize* size) {
  IOSizeView* original = _template.get();
  if (!size || !original) return;
  IOSizeView* view = engine::Instantiate(original, transform());
  if (!view) return;
  // The template waits inactive in the canvas.
  view->gameObject()->SetActive(true);
  view->Init(size);
  view->Changed.Subscribe(this, &IOSizeListView::OnViewChanged);
  view->Destroyed.Subscribe(this, &IOSizeListView::OnViewDestroyed);
  _instances.emplace_back(view);
}

void IOSizeListView::OnViewChanged(IOSizeView*) {
  IOSizeView* leader = nullptr;
  int best = 0;
  for (const auto& ref : _instances) {
    IOSizeView* view = ref.get();
    if (!view) continue;
    // Taken off each label in turn, even one without a counter, so that only the leader wears it
    // at the end.
    view->DisableCrown();
    const IOSize* size = view->IOSize();
    if (!size) continue;
    // The >= lets a later label win a tie: with rivals at 5 and 7 and the monster at 7, the crown
    // goes to the monster.
    if (!leader || size->Value() >= best) {
      leader = view;
      best = size->Value();
    }
  }
  if (leader) leader->EnableCrown();
}

void IOSizeListView::OnViewDestroyed(IOSizeView* view) {
  view->Destroyed.Unsubscribe(this, &IOSizeListView::OnViewDestroyed);
  // Also sweeps out references already dead; the rest keep their order, on which the tie rule
  // depends.
  std::erase_if(_instances, [view](const engine::Ref<IOSizeView>& r) { return r.get() == view || !r; });
}

}  // namespace game

using game::IOSizeListView;
ENGINE_REGISTER_COMPONENT(IOSizeListView)
