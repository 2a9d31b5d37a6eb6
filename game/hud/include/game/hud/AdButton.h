#pragma once
// A test button that asks for an interstitial with the "Interstitial" placement.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class AdButton final : public engine::Component {
  ENGINE_TYPE(AdButton)

 public:
  static constexpr const char* Placement = "Interstitial";

  /// Bound to the button's click in the scene.
  void OnButtonClick();
};

}  // namespace game
