#pragma once
// The first-run guide of the start menu: pointing hands, the force upgrade shown first,
// then the coin upgrade and the shop button when the guide asks for them.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class Helper final : public engine::Component {
  ENGINE_TYPE(Helper)

 public:
  /// Bound in the scene (a button or an animation event).
  void ActivateCoinButton();

  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

 private:
  std::vector<engine::Ref<engine::GameObject>> _hands;
  engine::Ref<engine::GameObject> _buttonShop;
  engine::Ref<engine::GameObject> _forceButton;
  engine::Ref<engine::GameObject> _coinButton;
  engine::Ref<engine::GameObject> _text;
};

}  // namespace game
