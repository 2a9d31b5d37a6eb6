#pragma once
// The cross-promotion spots live in the plugin's persistent module and would stay on screen
// through every run; the game shows them only while the start menu waits for the first touch.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class LevelEvents;

class CrossPromoOnStartMenu final : public engine::Component {
  ENGINE_TYPE(CrossPromoOnStartMenu)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  static void Show(bool show);

  engine::Ref<LevelEvents> _levelEvents;
  engine::Connection _started;
};

}  // namespace game
