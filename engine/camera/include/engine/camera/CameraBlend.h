#pragma once
// How the shown shot goes over from one virtual camera to the next.
#include <engine/core/Fields.h>

namespace engine {

enum class BlendEase { Cut, Linear, EaseIn, EaseOut, EaseInOut };

struct CameraBlendDef {
  /// Written "cut", "linear", "easeIn", "easeOut" or "easeInOut".
  BlendEase ease = BlendEase::EaseInOut;
  /// Seconds; 0 (or a cut) switches at once.
  float duration = 2.0f;

  void Fields(FieldVisitor& f);
  /// The weight of the new shot after `elapsed` seconds, 0..1.
  float Weight(float elapsed) const;
  bool IsCut() const { return ease == BlendEase::Cut || duration <= 0; }
};

}  // namespace engine
