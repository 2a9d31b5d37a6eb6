/*
 * Puts the selected hat on a monster once its container reports that the character is ready.
 * OnCreated initializes the hat products and finds the container, and enabling or disabling the
 * component starts or stops listening to it.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>
#include <game/fight/Character.h>
#include <game/monster/GlormContainer.h>
#include <game/shop/GlormHatSwitcher.h>
#include <game/shop/HatProducts.h>
#include <game/shop/MonsterHatSetup.h>

namespace game {

void MonsterHatSetup::Fields(engine::FieldVisitor& f) { f("_hats", _hats); }

void MonsterHatSetup::OnCreated() {
  // Initialized here so that the selection is settled before a character asks for it.
  if (HatProducts* hats = _hats.get())
    hats->Initialize();
  else
    engine::Log::Warning(gameObject()->path() + ": MonsterHatSetup has no hat products; the monster goes bare-headed");
  _glormContainer = GetComponent<GlormContainer>();
  if (!_glormContainer) engine::Log::Warning(gameObject()->path() + ": MonsterHatSetup is not on a monster container");
}

void MonsterHatSetup::OnEnabled() {
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Subscribe(this, &MonsterHatSetup::OnCharacterInitialized);
}

void MonsterHatSetup::OnDisabled() {
  // Mirrors OnEnabled, so enabling again does not leave two subscriptions and dress the character
  // twice.
  if (GlormContainer* c = _glormContainer.get())
    c->CharacterInitialized.Unsubscribe(this, &MonsterHatSetup::OnCharacterInitialized);
}

void MonsterHatSetup::OnCharacterInitialized(Character* character) {
  GlormHatSwitcher* switcher = character ? character->GetComponent<GlormHatSwitcher>() : nullptr;
  if (!switcher) return;
  HatProducts* hats = _hats.get();
  const HatProduct* selected = hats ? hats->selected() : nullptr;
  // A null hat is still passed on, because Switch then removes any hat already on the character
  // and adds none.
  switcher->Switch(selected ? selected->hat() : nullptr);
}

}  // namespace game

using game::MonsterHatSetup;
ENGINE_REGISTER_COMPONENT(MonsterHatSetup)
