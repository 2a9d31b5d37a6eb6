#include <game/hud/PulsingAnimation.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/tween/TransformTweens.h>

#include <algorithm>

namespace game {

void PulsingAnimation::Fields(engine::FieldVisitor& f) {
  f("_minSize", _minSize)("_maxSize", _maxSize)("_duration", _duration);
  // A range written upside down in the scene pulses from the smaller size up to it.
  _maxSize = std::max(_maxSize, _minSize);
}

void PulsingAnimation::OnFirstFrame() {
  engine::Transform* t = transform();
  t->SetLocalScale(engine::Vector3::one() * _minSize);
  _tweener = engine::TransformTweens::Scale(t, _maxSize, _duration)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Yoyo)
                 .SetAutoKill(false);
  _tweener.Restart();
}

void PulsingAnimation::OnDestroyed() { _tweener.Kill(); }

}  // namespace game

using game::PulsingAnimation;
ENGINE_REGISTER_COMPONENT(PulsingAnimation)
