#pragma once
// Sits on the animated model below a fighter. The attack clips call StartAttack
// (wind-up) and Attack (the blow) as animation events; both are ignored while no
// fighter is set.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Animator;
}

namespace game {

class Character;

class CharacterAnimator : public engine::Component {
  ENGINE_TYPE(CharacterAnimator)
 public:
  /// After every blow this animator delivered (the arena attack listens).
  engine::Event<CharacterAnimator> TryAttack;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

  /// The animator on this object (found when created, or on first use for a model
  /// that has not been active yet).
  engine::Animator* Animator();
  Character* character() const { return _character.get(); }

  void StartAttack();
  void Attack();

 private:
  engine::Ref<Character> _character;
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
