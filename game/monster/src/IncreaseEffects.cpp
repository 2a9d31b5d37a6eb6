#include <game/monster/IncreaseEffects.h>
#include <game/monster/Increaser.h>

#include <engine/core/Fields.h>
#include <engine/tween/TransformTweens.h>
#include <engine/tween/TweenManager.h>

namespace game {

void IncreaseEffects::Fields(engine::FieldVisitor& f) {
  f("_offsetSize", _offsetSize)("_offsetSizeDuration", _offsetSizeDuration);
}

void IncreaseEffects::OnCreated() {
  _increaser = GetComponent<Increaser>();
  // A pop per growth step, the one it replaces still winding down: ready before the run.
  engine::TweenManager::Default().ReserveSequences(4);
}

void IncreaseEffects::OnEnabled() {
  if (auto* i = _increaser.get()) i->Increased.Subscribe(this, &IncreaseEffects::OnIncreased);
}

void IncreaseEffects::OnDisabled() {
  if (auto* i = _increaser.get()) i->Increased.Unsubscribe(this, &IncreaseEffects::OnIncreased);
}

void IncreaseEffects::OnIncreased(float newSize) {
  // A new step replaces a pop still running, so two pops never write the scale at once.
  _pop.Kill();
  engine::Transform* t = transform();
  engine::Sequence pop = engine::Tweens::CreateSequence();
  pop.Append(engine::TransformTweens::Scale(t, newSize + _offsetSize, _offsetSizeDuration))
      .Append(engine::TransformTweens::Scale(t, newSize, _offsetSizeDuration));
  _pop = engine::TransformTweens::Bind(pop, t);
}

}  // namespace game

using game::IncreaseEffects;
ENGINE_REGISTER_COMPONENT(IncreaseEffects)
