/*
 * Spins its object around the z axis at constant speed until the component is destroyed.
 */
#include <game/hud/TwistAnimation.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/tween/TransformTweens.h>

namespace game {

void TwistAnimation::Fields(engine::FieldVisitor& f) { f("_duration", _duration); }

void TwistAnimation::OnFirstFrame() {
  // A full 360-degree turn ends in the starting pose, so restarting the loop shows no jump; linear
  // easing keeps the speed even across it.
  _tweener = engine::TransformTweens::LocalRotateBy(transform(), {0, 0, 360}, _duration)
                 .SetEase(engine::Ease::Linear)
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetAutoKill(false);
  _tweener.Restart();
}

void TwistAnimation::OnDestroyed() { _tweener.Kill(); }

}  // namespace game

using game::TwistAnimation;
ENGINE_REGISTER_COMPONENT(TwistAnimation)
