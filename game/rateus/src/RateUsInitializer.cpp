/*
 * Ties the review prompt to saved preferences. On the first frame the stored keys and the current
 * level decide whether the menu opens. The menus' events do the rest: closing stores the level,
 * rating stores the key that blocks later prompts, and showing is passed on to the level events.
 */
#include <game/rateus/RateUsInitializer.h>

#include <engine/core/Fields.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/levels/Level.h>
#include <game/levels/LevelEvents.h>
#include <game/levels/LevelInitializer.h>

namespace game {

void RateUsInitializer::Fields(engine::FieldVisitor& f) {
  f("_levelInitializer", _levelInitializer)("_rateUsMenu", _rateUsMenu)("_customMenu", _customMenu)("_levelEvents",
                                                                                                     _levelEvents);
}

bool RateUsInitializer::CantShow() { return engine::PlayerPrefs::HasKey(RateUsCantShowKey); }

bool RateUsInitializer::ShouldShow(int number, int lastOpenLevel) {
  // After a prompt closed at level 4 the next is due from level 14 (4 + 10); with nothing stored,
  // last is 1 and the rule holds from level 11. Level 4 passes whatever was stored.
  return number >= lastOpenLevel + LevelsForNextShow || number == FirstLevelShow;
}

int RateUsInitializer::LevelNumber() const {
  LevelInitializer* levels = _levelInitializer.get();
  return levels ? levels->Initialize()->number() : 1;
}

void RateUsInitializer::OnFirstFrame() {
  if (CantShow()) return;
  const int last = engine::PlayerPrefs::GetInt(LastOpenLevelKey, 1);
  if (!ShouldShow(LevelNumber(), last)) return;
  if (IRateUsMenu* menu = _rateUsMenu.get()) menu->Open();
}

void RateUsInitializer::Listen(IRateUsMenu* menu) {
  if (!menu) return;
  _links.push_back(menu->closed().Connect(this, &RateUsInitializer::OnClosed));
  _links.push_back(menu->rated().Connect(this, &RateUsInitializer::OnRated));
  _links.push_back(menu->shown().Connect(this, &RateUsInitializer::OnShow));
}

void RateUsInitializer::OnEnabled() {
  _links.clear();
  Listen(_rateUsMenu.get());
  // Both fields may name the same menu; linking it twice would run each handler twice per event.
  if (_customMenu.get() != _rateUsMenu.get()) Listen(_customMenu.get());
}

void RateUsInitializer::OnDisabled() { _links.clear(); }

// Written without a flush: the store reaches the disk with the next save or a clean quit.
void RateUsInitializer::OnClosed() { engine::PlayerPrefs::SetInt(LastOpenLevelKey, LevelNumber()); }

void RateUsInitializer::OnRated() { engine::PlayerPrefs::SetInt(RateUsCantShowKey, 1); }

void RateUsInitializer::OnShow() {
  if (LevelEvents* events = _levelEvents.get()) events->FireShowRateUs();
}

}  // namespace game

using game::RateUsInitializer;
ENGINE_REGISTER_COMPONENT(RateUsInitializer)
