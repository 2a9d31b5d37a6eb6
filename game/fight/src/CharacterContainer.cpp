/*
 * Takes in a fighter, keeps it and announces it to listeners such as cameras and health bars.
 */
#include <game/fight/Character.h>
#include <game/fight/CharacterContainer.h>

#include <engine/platform/Log.h>

namespace game {

void CharacterContainer::Init(Character* character) {
  if (!character) {
    engine::Log::Error(gameObject()->path() + ": CharacterContainer.Init without a character");
    return;
  }
  // Stored and handed to OnInit before the event goes out, so a listener that reads the container
  // back finds the new character.
  _character = character;
  OnInit(character);
  CharacterInitialized.Raise(character);
}

engine::Connection CharacterContainer::SubscribeCharacterInitialized(std::function<void(IFighter*)> handler) {
  return CharacterInitialized.Connect([handler = std::move(handler)](Character* c) { handler(c); });
}

}  // namespace game

using game::CharacterContainer;
ENGINE_REGISTER_COMPONENT(CharacterContainer)
