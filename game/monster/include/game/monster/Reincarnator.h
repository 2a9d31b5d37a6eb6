#pragma once
// Maps size thresholds to body shapes. When the size reaches a later (or falls
// back to an earlier) stage, the monster reincarnates: CurrentStage changes at
// once, the visible shape swaps after `_reincarnationTime` seconds. Progress
// towards the next stage is announced on every size change.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Fields.h>

#include <engine/core/TypeRegistry.h>
#include <vector>

namespace game {

class Shape;
class Size;

struct ReincarnationStage {
  engine::Ref<game::Shape> Shape;
  float RequiredSize = 0;
  void Fields(engine::FieldVisitor& f);
};

class Reincarnator : public engine::Component {
  ENGINE_TYPE(Reincarnator)
 public:
  engine::Event<Reincarnator> Reincarnating;
  engine::Event<Reincarnator, Shape*> Reincarnated;
  /// Progress from the current stage's threshold to the next one (not clamped).
  engine::Event<Reincarnator, float> ProgressChanged;

  /// Where the first stage's progress bar starts.
  static constexpr float FirstStageLowerBound = 0.3f;

  void Fields(engine::FieldVisitor& f) override;
  /// An empty stage list is logged as an exception and leaves the reincarnator inert.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;
  /// Announces the starting shape so listeners can set up for it.
  void OnFirstFrame() override;

  /// 1-based; the stage being turned into while a reincarnation runs.
  int CurrentStage() const { return _currentStage; }
  int MaxStage() const { return static_cast<int>(_reincarnationStages.size()); }
  Shape* CurrentShape() const { return _currentShape.get(); }
  bool ReincarnationIsActive() const { return _isReincarnating; }
  /// 1-based position of the first stage with that shape, 0 if none.
  int GetStageByShape(const Shape* shape) const;
  float CalculateProgress() const;

 private:
  void OnSizeChanged();
  engine::Routine Reincarnate(engine::Ref<Shape> target);

  float _reincarnationTime = 0.5f;
  std::vector<ReincarnationStage> _reincarnationStages;
  engine::Ref<Size> _size;
  engine::Ref<Shape> _currentShape;
  engine::RoutineHandle _reincarnation;
  bool _isReincarnating = false;
  int _currentStage = 1;
  bool _broken = false;
};

}  // namespace game
