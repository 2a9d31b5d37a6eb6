#pragma once
// Transitions triggered by the monster's fighter. They listen from Init while
// enabled (again after a re-enable).
#include <game/monster/Transition.h>

namespace game {

class Character;

class FighterTransition : public Transition {
 public:
  using Transition::Init;
  void Init(Character* glorm);
  void OnEnabled() override;
  void OnDisabled() override;

 protected:
  virtual void Listen(Character& glorm, bool on) = 0;

 private:
  engine::Ref<Character> _glorm;
};

}  // namespace game
