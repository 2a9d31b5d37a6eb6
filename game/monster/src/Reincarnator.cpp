#include <game/monster/Reincarnator.h>
#include <game/monster/Shape.h>
#include <game/monster/Size.h>

#include <engine/core/Transform.h>
#include <engine/platform/Log.h>

namespace game {

void ReincarnationStage::Fields(engine::FieldVisitor& f) { f("Shape", Shape)("RequiredSize", RequiredSize); }

void Reincarnator::Fields(engine::FieldVisitor& f) {
  f("_reincarnationTime", _reincarnationTime)("_reincarnationStages", _reincarnationStages);
}

void Reincarnator::OnCreated() {
  _size = GetComponent<Size>();
  if (_reincarnationStages.empty()) {
    // Nothing sensible can be shown without a first shape.
    _broken = true;
    engine::Log::Exception(gameObject()->path() + ": Reincarnator: _reincarnationStages is empty (index out of range)");
    return;
  }
  _currentShape = _reincarnationStages.front().Shape;
  _currentStage = 1;
}

void Reincarnator::OnEnabled() {
  if (_broken) return;
  if (Size* s = _size.get()) s->ValueChanged.Subscribe(this, &Reincarnator::OnSizeChanged);
}

void Reincarnator::OnDisabled() {
  if (Size* s = _size.get()) s->ValueChanged.Unsubscribe(this, &Reincarnator::OnSizeChanged);
  // Deactivating the object stops the routine; without this the monster would never
  // reincarnate again. The next size change picks the right shape afresh.
  if (_isReincarnating && !gameObject()->activeInHierarchy()) {
    StopRoutine(_reincarnation);
    _isReincarnating = false;
  }
}

void Reincarnator::OnFirstFrame() {
  if (_broken) return;
  // A shape's first switch-on builds its parts (animation controllers, bindings); done here,
  // at the level's start, a change of shape mid-run builds nothing.
  for (const auto& stage : _reincarnationStages) {
    Shape* s = stage.Shape.get();
    if (!s || s == _currentShape.get() || s->gameObject()->activeSelf()) continue;
    s->gameObject()->SetActive(true);
    s->gameObject()->SetActive(false);
  }
  Reincarnated.Raise(_currentShape.get());
}

int Reincarnator::GetStageByShape(const Shape* shape) const {
  for (size_t i = 0; i < _reincarnationStages.size(); ++i)
    if (_reincarnationStages[i].Shape.get() == shape) return static_cast<int>(i) + 1;
  return 0;
}

float Reincarnator::CalculateProgress() const {
  const Size* size = _size.get();
  if (!size || _broken || _currentStage < 1) return 0.0f;
  const int k = _currentStage;
  const float lo = k == 1 ? FirstStageLowerBound : _reincarnationStages[k - 1].RequiredSize;
  const float hi = k == MaxStage() ? size->MaxValue() : _reincarnationStages[k].RequiredSize;
  const float v = size->Value();
  // Equal bounds (a last threshold at the maximum size) would divide by zero.
  if (hi == lo) return v >= hi ? 1.0f : 0.0f;
  return (v - lo) / (hi - lo);
}

void Reincarnator::OnSizeChanged() {
  ProgressChanged.Raise(CalculateProgress());
  const Size* size = _size.get();
  if (!size) return;
  const ReincarnationStage* reached = nullptr;
  for (const auto& stage : _reincarnationStages)
    if (stage.RequiredSize <= size->Value()) reached = &stage;
  if (!reached || _isReincarnating) return;
  Shape* target = reached->Shape.get();
  if (!target || target == _currentShape.get()) return;

  // Marked before the first event: a listener that changes the size must not start
  // a second reincarnation.
  _isReincarnating = true;
  Reincarnating.Raise();
  _currentStage = GetStageByShape(target);
  ProgressChanged.Raise(CalculateProgress());
  _reincarnation = StartRoutine(Reincarnate(engine::Ref<Shape>(target)));
  if (!_reincarnation.IsRunning()) _isReincarnating = false;
}

engine::Routine Reincarnator::Reincarnate(engine::Ref<Shape> target) {
  co_await engine::Seconds(_reincarnationTime);
  if (Shape* s = target.get()) {
    s->gameObject()->SetActive(true);
    Shape* old = _currentShape.get();
    if (old && old != s) old->gameObject()->SetActive(false);
    _currentShape = s;
    Reincarnated.Raise(s);
  }
  _isReincarnating = false;
}

}  // namespace game

using game::Reincarnator;
ENGINE_REGISTER_COMPONENT(Reincarnator)
