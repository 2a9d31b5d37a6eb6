#pragma once
// Tween shortcuts on interface components. Each tween is tied to its component: it dies
// silently with it, and Tweens::Kill(component) stops it.
#include <engine/tween/Tween.h>
#include <engine/ui/fwd.h>
#include <engine/math/Vector.h>

namespace engine::UITweens {

/// The graphic's own alpha (image, text).
Tween Fade(UIGraphic* graphic, float endAlpha, float duration);
Tween ColorTo(UIGraphic* graphic, Color end, float duration);
Tween Fade(CanvasGroup* group, float endAlpha, float duration);
Tween FillAmount(UIImage* image, float end, float duration);
Tween AnchorPos(RectTransform* rect, Vector2 end, float duration);
Tween SizeDelta(RectTransform* rect, Vector2 end, float duration);
/// A numeric label counting to `end` (whole numbers), e.g. a money counter.
Tween Counter(Text* text, int from, int end, float duration);

}  // namespace engine::UITweens
