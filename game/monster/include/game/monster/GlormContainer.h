#pragma once
// The monster's container: the fighter spawned into it is the player's monster, and
// the container's state machine takes the player's gestures.
#include <engine/core/TypeRegistry.h>
#include <game/fight/CharacterContainer.h>

namespace game {

class GlormStateMachine;

class GlormContainer final : public CharacterContainer {
  ENGINE_TYPE(GlormContainer)
 public:
  void Fields(engine::FieldVisitor& f) override;

  GlormStateMachine* StateMachine() const { return _glormStateMachine.get(); }
  /// The spawned monster's body; null before a monster is placed here.
  engine::Transform* GlormTransform() const { return _glormTransform.get(); }

 protected:
  void OnInit(Character* character) override;

 private:
  engine::Ref<GlormStateMachine> _glormStateMachine;
  engine::Ref<engine::Transform> _glormTransform;
};

}  // namespace game
