#pragma once
// The arena's end-platform panel: opened by activating it, closed through its animator,
// whose closing clip deactivates it at its end (at once when there is no animator).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Animator;
}

namespace game {

class EndPlatformMenu final : public engine::Component {
  ENGINE_TYPE(EndPlatformMenu)

 public:
  static constexpr const char* CloseTrigger = "Close";

  bool IsOpen() const;
  void Open();
  void Close();
  /// Called by the closing clip's last event.
  void Disable();

  void OnCreated() override;

 private:
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
