#include <game/fight/Character.h>

#include <engine/core/Fields.h>

namespace game {

void Character::Fields(engine::FieldVisitor& f) { f("_name", _name)("_maxHealth", _maxHealth)("_damage", _damage); }

void Character::OnCreated() { _health = _maxHealth; }

void Character::Init(Character* enemy) { _enemy = enemy; }

void Character::StartAttack() { Attacked.Raise(); }

void Character::Attack() {
  Character* enemy = _enemy.get();
  if (!enemy || _isStunned) return;
  if (enemy->Health() > 0) {
    Attacked.Raise();
  } else if (!_isFinishAttacked) {
    // Marked before raising: a listener that strikes again must not finish twice.
    _isFinishAttacked = true;
    FinishAttacked.Raise();
  }
  // A listener may have cleared the enemy (it is a weak reference).
  if (Character* target = _enemy.get()) target->TakeDamage(AffectDamage(_damage));
}

void Character::TakeDamage(int damage) {
  _health -= damage;
  Hit.Raise(damage);
  if (_health <= 0 && !_isStunned) {
    // Marked before raising so a listener that deals more damage cannot stun twice.
    _isStunned = true;
    Stunned.Raise();
  }
}

void Character::Revive() {
  _isStunned = false;
  _health = _maxHealth;
  Revived.Raise();
}

}  // namespace game

using game::Character;
ENGINE_REGISTER_COMPONENT(Character)
