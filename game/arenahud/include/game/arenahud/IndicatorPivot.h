#pragma once
// On a leaderboard row: eases the row into the middle of its slot, so a row that changed
// places slides there instead of jumping.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace game {

class IndicatorPivot final : public engine::Component {
  ENGINE_TYPE(IndicatorPivot)

 public:
  /// Fraction of the remaining distance the row covers per second.
  static constexpr float _moveSpeed = 5.0f;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::RectTransform> _rectTransform;
};

}  // namespace game
