#pragma once
// The monster's side of meeting a rival in the arena. A monster at its last shape whose
// power is at least the rival's (a tie goes to the monster) starts its attack and eats the
// rival at the blow; otherwise the rival strikes and the monster is knocked out.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <deque>
#include <vector>

namespace game {

class Character;
class CharacterAnimation;
class CharacterAnimator;
class IOBossMovement;
class IOSize;
class LevelEvents;
class Reincarnator;

class IOAttack final : public engine::Component {
  ENGINE_TYPE(IOAttack)
 public:
  /// More than any monster's health: one strike of a stronger rival knocks it out.
  static constexpr int RivalStrikeDamage = 1000;

  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnTriggerEnter(engine::Collider* other) override;

  /// The monster has met `rival` (its trigger touched the rival's collider).
  void Meet(IOBossMovement* rival);
  /// Rivals whose eating has started and who wait for the blow.
  int QueuedRivals() const { return static_cast<int>(_attackedBoss.size()); }

 private:
  void OnIOPlatformStarted();
  void OnTryAttack();
  void ListenToAnimators(bool on);

  engine::Ref<Reincarnator> _reincarnator;
  engine::Ref<LevelEvents> _levelEvents;
  std::vector<engine::Ref<CharacterAnimator>> _animators;
  engine::Ref<CharacterAnimation> _animation;
  engine::Ref<Character> _selfCharacter;
  engine::Ref<IOSize> _selfIoSize;
  std::deque<engine::Ref<IOBossMovement>> _attackedBoss;
};

}  // namespace game
