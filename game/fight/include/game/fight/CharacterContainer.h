#pragma once
// The place a fighter is spawned into. Everything in a level that needs the
// monster or the boss waits for CharacterInitialized (subscribe when enabled,
// unsubscribe when disabled).
#include <game/levels/FightContracts.h>

#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;

class CharacterContainer : public engine::Component, public IFighterContainer {
  ENGINE_TYPE(CharacterContainer)
 public:
  engine::Event<CharacterContainer, Character*> CharacterInitialized;

  /// Stores the fighter, calls OnInit, then raises CharacterInitialized.
  void Init(Character* character);
  /// The fighter placed here, or null.
  Character* character() const { return _character.get(); }

  engine::Connection SubscribeCharacterInitialized(std::function<void(IFighter*)> handler) override;

 protected:
  virtual void OnInit(Character*) {}

 private:
  engine::Ref<Character> _character;
};

}  // namespace game
