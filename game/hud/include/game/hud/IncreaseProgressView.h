#pragma once
// The growth bar: how far the spawned monster has grown towards its next body shape, the
// current and next stage numbers beside it, and one label in their place at the last shape.
// Every change jolts the bar a little; a new stage jolts it hard.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/tween/Tween.h>
#include <engine/ui/fwd.h>

namespace game {

class GlormContainer;
class Reincarnator;
class Character;

class IncreaseProgressView final : public engine::Component {
  ENGINE_TYPE(IncreaseProgressView)

 public:
  static constexpr float SmallShake = 5.0f;
  static constexpr float StageShake = 25.0f;
  static constexpr float ShakeDuration = 0.5f;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnFirstFrame() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The stage the labels show (0 before the first change).
  int shownStage() const { return _lastCurrentStage; }

 private:
  void OnGlormInitialized(Character* character);
  void OnProgressChanged(float progress);
  void ChangeStageView(int stage, int maxStage);
  void Shake(float strength);

  engine::Ref<GlormContainer> _glormContainer;
  float _fillDuration = 0.3f;
  engine::Ref<engine::GameObject> _panel;
  engine::Ref<engine::UIImage> _progress;
  engine::Ref<engine::Text> _leftText;
  engine::Ref<engine::Text> _rightText;
  engine::Ref<engine::Text> _centerText;

  engine::Ref<Reincarnator> _reincarnator;
  int _lastCurrentStage = 0;
  engine::Vector2 _basePosition;
  engine::Tween _fill;
  engine::Tween _shake;
};

}  // namespace game
