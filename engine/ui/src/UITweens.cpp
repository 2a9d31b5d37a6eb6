/*
 * Builds tweens for UI components, each from a getter, a setter, an end value and a duration.
 * Tweens::To takes the getter and setter as lambdas over the component, and Bind ties the result
 * to that same component. The component must exist when the call is made. Counter also keeps a
 * number of its own, because a Text holds a string rather than an int.
 */
#include <engine/ui/UITweens.h>

#include <engine/tween/TransformTweens.h>
#include <engine/ui/CanvasGroup.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/Text.h>
#include <engine/ui/UIImage.h>

#include <string>

namespace engine::UITweens {

// The getters and setters hold raw pointers: the alive check of Bind runs before every
// write, so they never touch a destroyed component.
Tween Fade(UIGraphic* g, float end, float d) {
  return TransformTweens::Bind(Tweens::To([g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, end, d), g);
}

Tween ColorTo(UIGraphic* g, Color end, float d) {
  return TransformTweens::Bind(Tweens::To([g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, d), g);
}

Tween Fade(CanvasGroup* cg, float end, float d) {
  return TransformTweens::Bind(Tweens::To([cg] { return cg->alpha(); }, [cg](float a) { cg->SetAlpha(a); }, end, d),
                               cg);
}

Tween FillAmount(UIImage* img, float end, float d) {
  return TransformTweens::Bind(
      Tweens::To([img] { return img->fillAmount(); }, [img](float a) { img->SetFillAmount(a); }, end, d), img);
}

Tween AnchorPos(RectTransform* rt, Vector2 end, float d) {
  return TransformTweens::Bind(
      Tweens::To([rt] { return rt->anchoredPosition(); }, [rt](Vector2 p) { rt->SetAnchoredPosition(p); }, end, d),
      rt);
}

Tween SizeDelta(RectTransform* rt, Vector2 end, float d) {
  return TransformTweens::Bind(
      Tweens::To([rt] { return rt->sizeDelta(); }, [rt](Vector2 s) { rt->SetSizeDelta(s); }, end, d), rt);
}

// Writes the starting number at once, so the text is right before the tween's first step.
Tween Counter(Text* text, int from, int end, float d) {
  text->SetText(std::to_string(from));
  // Both lambdas share this int, which lives as long as either of them does.
  auto value = std::make_shared<int>(from);
  return TransformTweens::Bind(Tweens::To([value] { return *value; },
                                          [text, value](int v) {
                                            // Steps that round to the same integer skip building
                                            // and setting a new string.
                                            if (v == *value) return;
                                            *value = v;
                                            text->SetText(std::to_string(v));
                                          },
                                          end, d),
                               text);
}

}  // namespace engine::UITweens
