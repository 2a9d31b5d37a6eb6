#pragma once
// The "added" banner after a random purchase: the won product's icon and a get button,
// which the banner's animation shows and which closes the banner.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

#include <string>

namespace engine {
class Animator;
}

namespace game {

class AddedElement final : public engine::Component {
  ENGINE_TYPE(AddedElement)
 public:
  static constexpr const char* Closing = "Closing";

  engine::Event<AddedElement> GetButtonPressed;

  /// `icon`: a sprite's content path.
  void Render(const std::string& icon);
  void Enable();
  void Disable();
  void OnGetButtonClick();
  void ShowGetButton();

  void Fields(engine::FieldVisitor& f) override;

 private:
  engine::Ref<engine::UIImage> _hatImage;
  engine::Ref<engine::GameObject> _getButton;
  engine::Ref<engine::Animator> _selfAnimator;
};

}  // namespace game
