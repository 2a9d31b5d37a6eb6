#pragma once
// The fight's panel. Closing it only hides the panel (the menu's object stays active and
// the completion is not called): the finishing-blow prompt beside it must stay usable.
#include <engine/core/TypeRegistry.h>
#include <game/levels/FlowContracts.h>
#include <game/menus/BaseMenu.h>

namespace game {

class FightMenu final : public BaseMenu, public IFinishHimPrompt {
  ENGINE_TYPE(FightMenu)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void Close(std::function<void()> onComplete, bool disable) override;
  /// The prompt to finish the knocked-out boss off.
  void ShowFinishHim() override;
  void HideFinishHim() override;

 private:
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::GameObject> _finishHim;
};

}  // namespace game
