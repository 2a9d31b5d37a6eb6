/*
 * Makes a copy of a fighter, from a template or from an existing Character, and hands it to the
 * container, which announces it. Both ways pass the same check first, so a missing source or
 * container is logged and nothing is created.
 */
#include <game/fight/Character.h>
#include <game/fight/CharacterContainer.h>
#include <game/fight/CharacterSpawner.h>

#include <engine/core/Assets.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

namespace game {

void CharacterSpawner::Fields(engine::FieldVisitor& f) { f("_container", _container); }

bool CharacterSpawner::CanSpawn(const void* what, const char* missing) const {
  if (!what) {
    engine::Log::Error(gameObject()->path() + ": CharacterSpawner.Spawn without " + missing);
    return false;
  }
  if (!_container) {
    engine::Log::Error(gameObject()->path() + ": CharacterSpawner has no _container");
    return false;
  }
  return true;
}

void CharacterSpawner::Spawn(const engine::Template* characterTemplate) {
  // A null template and one without a root are reported alike, and the root can be used freely
  // below.
  if (!CanSpawn(characterTemplate ? characterTemplate->root() : nullptr, "a template")) return;
  // Checked on the dormant template, so a wrong template leaves nothing behind.
  if (!characterTemplate->root()->GetComponent<Character>()) {
    engine::Log::Error(gameObject()->path() + ": template '" + characterTemplate->root()->name() +
                       "' has no Character on its root");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(characterTemplate, _container->transform());
  // The copy is complete before Init, since listeners read its name, health and transform during
  // that call.
  if (copy) _container->Init(copy->GetComponent<Character>());
}

void CharacterSpawner::Spawn(const Character* original) {
  if (!CanSpawn(original, "a character")) return;
  // Instantiating a Character yields the copied component itself, so no lookup is needed.
  if (Character* copy = engine::Instantiate(original, _container->transform())) _container->Init(copy);
}

}  // namespace game

using game::CharacterSpawner;
ENGINE_REGISTER_COMPONENT(CharacterSpawner)
