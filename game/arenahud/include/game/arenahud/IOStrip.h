#pragma once
// The coloured bar of a leaderboard row: it widens by a fixed step for every eaten thing,
// easing towards its new width over a few frames.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/ui/fwd.h>

namespace game {

class IOStrip final : public engine::Component {
  ENGINE_TYPE(IOStrip)

 public:
  /// Fraction of the remaining width the bar covers per second.
  static constexpr float _increaseSpeed = 10.0f;
  /// Canvas units the bar widens by per eaten thing.
  static constexpr float Step = 30.0f;

  void OnCreated() override;
  void OnFrame() override;

  void Init(engine::Color color);
  void Increase();

  engine::Vector2 targetSize() const { return _targetSize; }

 private:
  engine::Ref<engine::UIImage> _strip;
  engine::Ref<engine::RectTransform> _rectTransform;
  engine::Vector2 _targetSize;
};

}  // namespace game
