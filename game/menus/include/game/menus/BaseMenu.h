#pragma once
// A panel that slides in on Open and out on Close, through the EmergenceAnimation on its
// own object. Menus with their own behaviour derive from it and override the virtuals.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

#include <functional>

namespace game {

class EmergenceAnimation;

class BaseMenu : public engine::Component {
  ENGINE_TYPE(BaseMenu)

 public:
  engine::Event<BaseMenu> OpeningPanel;
  /// Raised as the close starts, not when the slide ends.
  engine::Event<BaseMenu> ClosedPanel;

  virtual void Open();
  /// `disable`: deactivate the panel when the slide ends; `onComplete` runs after that.
  virtual void Close(std::function<void()> onComplete, bool disable);
  /// Called when created, once the animation is taken.
  virtual void OnAwake() {}

  void OnCreated() override;

 protected:
  EmergenceAnimation* emergenceAnimation() const { return _emergenceAnimation.get(); }

 private:
  engine::Ref<EmergenceAnimation> _emergenceAnimation;
};

}  // namespace game
