#pragma once
// At the boss: each tap is a punch. With a boss pusher three normal punches are
// followed by a power punch; without one every punch is a power punch. The
// monster's finishing blow launches the boss with the monster's size fraction.
#include <game/monster/State.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class CharacterAnimation;
class IBossPush;
class Size;

class AttackState : public State {
  ENGINE_TYPE(AttackState)
 public:
  void OnEnabled() override;
  void OnDisabled() override;

  void Init(Character* glorm, CharacterAnimation* glormAnimation, Size* size, IBossPush* bossPusher);
  int attackCounter() const { return _attackCounter; }

  void Enter() override;
  void Move(float) override {}
  void Attack() override;

 private:
  void OnFinishAttacked();
  void ListenToGlorm(bool on);

  engine::Ref<Character> _glorm;
  engine::Ref<CharacterAnimation> _glormAnimation;
  engine::Ref<IBossPush> _bossPusher;
  engine::Ref<Size> _size;
  int _attackCounter = 0;
  bool _fightEntered = false;
};

}  // namespace game
