#pragma once
// Plays a particle effect for the fighter's attack, finishing blow and stun.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class IPlayable;

class CharacterEffects : public engine::Component {
  ENGINE_TYPE(CharacterEffects)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnAttacked();
  void OnFinishAttacked();
  void OnStunned();

  engine::Ref<IPlayable> _attackParticle;
  engine::Ref<IPlayable> _finishAttackParticle;
  engine::Ref<IPlayable> _stunParticle;
  engine::Ref<Character> _character;
};

}  // namespace game
