#pragma once
// One page dot; its animator shows it filled while its page is the current one.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {
class Animator;
}

namespace game {

class PagePoint final : public engine::Component {
  ENGINE_TYPE(PagePoint)
 public:
  static constexpr const char* Selected = "Selected";

  void Select();
  void Deselect();
  bool selected() const { return _selected; }

  void OnCreated() override;

 private:
  void Apply();

  engine::Ref<engine::Animator> _animator;
  bool _selected = false;
};

}  // namespace game
