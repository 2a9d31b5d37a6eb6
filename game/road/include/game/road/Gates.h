#pragma once
// The gates between a start platform and the road; opened by their animator.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Animator;
}

namespace game {

class Gates final : public engine::Component {
  ENGINE_TYPE(Gates)
 public:
  static constexpr const char* OpenTrigger = "Open";

  void OnCreated() override;
  void Open();

 private:
  engine::Ref<engine::Animator> _animator;
};

}  // namespace game
