/*
 * Builds the leaderboard at the arena's start event: a slot and a row for each live boss and then
 * for the monster, whose character was remembered earlier from CharacterInitialized. After that it
 * passes on events: a row's change is raised again as IndicatorChanged, on which
 * IOSortedIndicators ranks the rows, and a boss's death or the monster's stun plays the death
 * animation on the matching row. Slots and rows are kept in two lists, filled in the same order.
 */
#include <game/arenahud/IOIndicatorListView.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/ui/RectTransform.h>
#include <game/arena/IOBossMovement.h>
#include <game/arena/IOEnemyContainer.h>
#include <game/arena/IOSize.h>
#include <game/arenahud/IOIndicatorView.h>
#include <game/arenahud/IndicatorHolder.h>
#include <game/fight/Character.h>
#include <game/levels/LevelEvents.h>
#include <game/monster/GlormContainer.h>

namespace game {

void IOIndicatorListView::Fields(engine::FieldVisitor& f) {
  f("_levelEvents", _levelEvents)("_glormContainer", _glormContainer)("_ioEnemyContainer", _ioEnemyContainer)(
      "_template", _template)("_holderTemplate", _holderTemplate)("_spacing", _spacing);
}

void IOIndicatorListView::OnEnabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Subscribe(this, &IOIndicatorListView::OnIOPlatformStarted);
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Subscribe(this, &IOIndicatorListView::OnGlormInitialized);
  if (IOEnemyContainer* enemies = _ioEnemyContainer.get()) enemies->BossDied.Subscribe(this, &IOIndicatorListView::OnBossDied);
  ListenToRows(true);
}

void IOIndicatorListView::OnDisabled() {
  if (LevelEvents* e = _levelEvents.get()) e->IOPlatformStarted.Unsubscribe(this, &IOIndicatorListView::OnIOPlatformStarted);
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &IOIndicatorListView::OnGlormInitialized);
  if (IOEnemyContainer* enemies = _ioEnemyContainer.get())
    enemies->BossDied.Unsubscribe(this, &IOIndicatorListView::OnBossDied);
  ListenToRows(false);
}

// Serves rows that already exist; Create subscribes each new row itself.
void IOIndicatorListView::ListenToRows(bool on) {
  for (const auto& ref : _instances)
    if (IOIndicatorView* row = ref.get()) {
      if (on) row->Changed.Subscribe(this, &IOIndicatorListView::OnRowChanged);
      else row->Changed.Unsubscribe(this, &IOIndicatorListView::OnRowChanged);
    }
}

void IOIndicatorListView::OnGlormInitialized(Character* glorm) {
  // A monster spawned again replaces the one before.
  if (Character* old = _glorm.get()) old->Stunned.Unsubscribe(this, &IOIndicatorListView::OnGlormStunned);
  _glorm = glorm;
  if (glorm) glorm->Stunned.Subscribe(this, &IOIndicatorListView::OnGlormStunned);
}

void IOIndicatorListView::OnGlormStunned() {
  Character* glorm = _glorm.get();
  if (!glorm) return;
  // Dropped after the first stun, so a further one does not trigger the row's animation again.
  glorm->Stunned.Unsubscribe(this, &IOIndicatorListView::OnGlormStunned);
  DieRowOf(glorm->GetComponent<IOSize>());
}

void IOIndicatorListView::OnBossDied(IOBossMovement* boss) {
  if (boss) DieRowOf(boss->IOSize());
}

void IOIndicatorListView::DieRowOf(const IOSize* size) {
  // A row whose creature is gone also returns null from IOSize(), so a null size would match the
  // wrong row.
  if (!size) return;
  for (const auto& ref : _instances)
    if (IOIndicatorView* row = ref.get(); row && row->IOSize() == size) {
      row->Die();
      return;
    }
}

void IOIndicatorListView::OnIOPlatformStarted() {
  ListenToRows(false);
  _instances.clear();
  _holders.clear();
  if (IOEnemyContainer* enemies = _ioEnemyContainer.get())
    for (const auto& boss : enemies->AllEnemies())
      if (IOBossMovement* b = boss.get()) Create(b->IOSize());
  // The monster must have been initialised before this event to get a row; its slot is the lowest,
  // and its row sits there until the first sort.
  if (Character* glorm = _glorm.get()) Create(glorm->GetComponent<IOSize>());
}

void IOIndicatorListView::Create(IOSize* size) {
  IndicatorHolder* holderTemplate = _holderTemplate.get();
  IOIndicatorView* rowTemplate = _template.get();
  if (!size || !holderTemplate || !rowTemplate) return;
  // The templates wait inactive in the canvas.
  IndicatorHolder* holder = engine::Instantiate(holderTemplate, transform());
  holder->gameObject()->SetActive(true);
  _holders.emplace_back(holder);
  IOIndicatorView* row = engine::Instantiate(rowTemplate, holder->transform());
  row->gameObject()->SetActive(true);
  holder->Init(row);
  // Needs both earlier steps: Init gave the slot the height that sets the step, and the slot is
  // already in _holders, whose size gives its index.
  Stack(holder, holderTemplate);
  // Comes after activation, when the row had no counter yet for its OnEnabled to subscribe to, so
  // this makes the row's one subscription.
  row->Init(size);
  _instances.emplace_back(row);
  row->Changed.Subscribe(this, &IOIndicatorListView::OnRowChanged);
}

// Slots go down the board from where the template stands, one row height and the spacing
// apart, so the board reads top to bottom in rank order.
void IOIndicatorListView::Stack(IndicatorHolder* holder, const IndicatorHolder* holderTemplate) {
  auto* rect = holder->GetComponent<engine::RectTransform>();
  const auto* first = holderTemplate->GetComponent<engine::RectTransform>();
  if (!rect || !first) return;
  const float step = rect->sizeDelta().y + _spacing;
  // With a row height of 60 and a spacing of 10, the third slot has index 2 and stands 140 units
  // below the template.
  const float index = static_cast<float>(_holders.size() - 1);
  rect->SetAnchoredPosition(first->anchoredPosition() - engine::Vector2{0, step * index});
}

void IOIndicatorListView::OnRowChanged(IOIndicatorView* row) { IndicatorChanged.Raise(row); }

}  // namespace game

using game::IOIndicatorListView;
ENGINE_REGISTER_COMPONENT(IOIndicatorListView)
