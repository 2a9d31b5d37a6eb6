#pragma once
// Easing curves: map a tween's linear progress 0..1 to an eased progress that
// starts at 0 and ends at 1 (Back and Elastic overshoot in between).

namespace engine {

enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
  /// Set by Tween::SetEase(curve); evaluating it alone gives linear.
  Custom,
};

/// What a tween uses unless told otherwise.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Eased progress for linear progress t in [0, 1].
float EvaluateEase(Ease ease, float t);

/// Readable name ("OutQuad"), for logs and the debug inspector.
const char* EaseName(Ease ease);

}  // namespace engine
