#pragma once
// The camera director, as far as the fight needs it: it turns the level's moments into
// triggers of the camera rig's state animator, whose states choose the shot ("Finish"
// when the fight starts, "FinishAttack" at the monster's finishing blow). The road shot
// is the rig's first state.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Animator;
}

namespace game {

class Character;
class CharacterContainer;
class LevelEvents;

class CameraRigAnimation final : public engine::Component {
  ENGINE_TYPE(CameraRigAnimation)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnGlormInitialized(Character* glorm);
  void OnFightStarted();
  void OnFinishAttacked();
  void ListenToGlorm(bool on);

  engine::Ref<CharacterContainer> _glormContainer;
  engine::Ref<LevelEvents> _level;
  engine::Ref<engine::Animator> _animator;
  engine::Ref<Character> _glorm;
};

}  // namespace game
