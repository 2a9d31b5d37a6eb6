#pragma once
// Plays the fighter's attack sound on Attacked and FinishAttacked (if a source is set).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class IPlayable;

class CharacterAudio : public engine::Component {
  ENGINE_TYPE(CharacterAudio)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void PlaySound();

  engine::Ref<IPlayable> _audioSource;
  engine::Ref<Character> _character;
};

}  // namespace game
