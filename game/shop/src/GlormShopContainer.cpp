/*
 * Displays the selected monster of the level's kind wearing the selected hat. Init prepares both
 * product lists, reads the selection and hands its template to Switch, which replaces the shown
 * copy and dresses it through SwitchHat. Later calls to either method change the monster or just
 * its hat.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>
#include <game/levels/LevelData.h>
#include <game/shop/GlormHatSwitcher.h>
#include <game/shop/GlormProducts.h>
#include <game/shop/GlormShopContainer.h>
#include <game/shop/HatProducts.h>

namespace game {

void GlormShopContainer::Fields(engine::FieldVisitor& f) { f("_glormProducts", _glormProducts)("_hatProducts", _hatProducts)("_airPosition", _airPosition);
}

const Hat* GlormShopContainer::SelectedHat() const {
  HatProducts* hats = _hatProducts.get();
  const HatProduct* selected = hats ? hats->selected() : nullptr;
  return selected ? selected->hat() : nullptr;
}

void GlormShopContainer::Init(const LevelData& levelData) {
  GlormProducts* glorms = _glormProducts.get();
  if (!glorms) {
    engine::Log::Warning(gameObject()->path() + ": GlormShopContainer has no monster products; the display stays empty");
    return;
  }
  // Both lists must be initialized before Switch, since the selected template and the selected hat
  // are read from them.
  glorms->Initialize();
  if (HatProducts* hats = _hatProducts.get()) hats->Initialize();
  _levelType = levelData.levelType();
  const engine::Template* glorm = glorms->SelectedTemplate(_levelType);
  if (_levelType == LevelType::Air) transform()->SetLocalPosition(_airPosition);
  if (!glorm) {
    engine::Log::Warning(gameObject()->path() + ": no monster of this level's kind is selected; the display stays empty");
    return;
  }
  Switch(glorm);
}

void GlormShopContainer::Switch(const engine::Template* glorm) {
  if (engine::GameObject* shown = _character.get()) {
    // Hidden first so that the old copy does not show beside the new one until it is destroyed.
    shown->SetActive(false);
    engine::Destroy(shown);
  }
  // Cleared before the null check, so a null template leaves an empty display and no reference to
  // the old copy.
  _character = nullptr;
  _hatSwitcher = nullptr;
  if (!glorm) return;
  engine::GameObject* copy = engine::Instantiate(glorm, transform());
  copy->transform()->SetLocalPosition({0, 0, 0});
  _character = copy;
  // A new copy has to be dressed again, because the hat belonged to the copy just removed.
  SwitchHat(SelectedHat());
}

void GlormShopContainer::SwitchHat(const Hat* hat) {
  engine::GameObject* shown = _character.get();
  if (!shown) return;
  GlormHatSwitcher* switcher = shown->GetComponent<GlormHatSwitcher>();
  if (!switcher) return;
  _hatSwitcher = switcher;
  switcher->Switch(hat);
}

}  // namespace game

using game::GlormShopContainer;
ENGINE_REGISTER_COMPONENT(GlormShopContainer)
