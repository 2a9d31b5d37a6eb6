#pragma once
// A hand-to-hand fighter (the player's monster and the boss derive from it):
// health, a damage value and an enemy. Every moment of a fight is announced as
// an event; companions turn them into animation, sound, effects and the HUD.
//
// Order is part of the contract: in Attack() the Attacked/FinishAttacked event
// comes before the enemy's TakeDamage; in TakeDamage() health changes, then Hit,
// then (once until revived) Stunned.
#include <game/levels/FightContracts.h>

#include <engine/core/Component.h>
#include <engine/core/Event.h>

#include <engine/core/TypeRegistry.h>
#include <string>

namespace game {

class Character : public engine::Component, public IFighter {
  ENGINE_TYPE(Character)
 public:
  /// The wind-up or the blow of an attack on an enemy that is still standing.
  engine::Event<Character> Attacked;
  /// The first blow after the enemy is down; at most once per fighter, ever.
  engine::Event<Character> FinishAttacked;
  /// Damage taken (the payload), raised on every hit.
  engine::Event<Character, int> Hit;
  engine::Event<Character> Stunned;
  engine::Event<Character> Revived;

  void Fields(engine::FieldVisitor& f) override;
  /// Subclasses that override this must call it first.
  void OnCreated() override;

  const std::string& Name() const { return _name; }
  int MaxHealth() const { return _maxHealth; }
  /// May be below zero after a heavy blow.
  int Health() const { return _health; }
  bool IsStunned() const { return _isStunned; }
  Character* Enemy() const { return _enemy.get(); }

  void Init(Character* enemy);
  /// Raises Attacked (animation wind-up).
  void StartAttack();
  /// One blow at the enemy: nothing without an enemy or while stunned.
  void Attack();
  void TakeDamage(int damage);
  /// Full health, not stunned, Revived raised. The finishing blow stays dealt.
  void Revive();
  /// The damage this fighter's blows deal, from its base damage.
  virtual int AffectDamage(int damage) { return damage; }

  engine::EventSink<>& stunned() override { return Stunned; }
  engine::EventSink<>& revived() override { return Revived; }
  engine::EventSink<>& finishAttacked() override { return FinishAttacked; }

 private:
  std::string _name;
  int _maxHealth = 100;
  int _damage = 10;
  int _health = 0;
  engine::Ref<Character> _enemy;
  bool _isStunned = false;
  bool _isFinishAttacked = false;
};

}  // namespace game
