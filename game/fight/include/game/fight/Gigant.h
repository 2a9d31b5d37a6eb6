#pragma once
// One giant model of the background fight. Its animation never moves it: it is put back
// where it stood every frame, after the animators ran. Hit by its enemy, it flinches and
// strikes back.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Quaternion.h>

namespace game {

class GigantAnimation;

class Gigant final : public engine::Component {
  ENGINE_TYPE(Gigant)
 public:
  void OnCreated() override;
  void OnLateFrame() override;

  void StartAttack();
  void GetEnemy(Gigant* enemy) { _enemy = enemy; }
  void DamageEnemy();
  void TakeDamage();

  Gigant* Enemy() const { return _enemy.get(); }
  GigantAnimation* Animation() const { return _gigantAnimator.get(); }

 private:
  engine::Ref<GigantAnimation> _gigantAnimator;
  engine::Ref<Gigant> _enemy;
  engine::Vector3 _startPosition;
  engine::Quaternion _startRotation;
};

}  // namespace game
