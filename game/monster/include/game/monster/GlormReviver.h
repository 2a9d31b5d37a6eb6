#pragma once
// The lose menu's revive: brings the spawned monster back to full health.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/FlowContracts.h>

namespace game {

class Character;
class GlormContainer;

class GlormReviver final : public engine::Component, public IGlormReviver {
  ENGINE_TYPE(GlormReviver)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Logged and ignored before a monster was spawned.
  void Revive() override;

 private:
  void OnGlormInitialized(Character* glorm);

  engine::Ref<GlormContainer> _glormContainer;
  engine::Ref<Character> _glorm;
};

}  // namespace game
