#pragma once
// A timeline of tweens and callbacks that plays as one tween. Build it in the
// frame it is created; once it has started (or sits inside another sequence)
// it no longer accepts items. Tweens put into a sequence are driven by it: their
// own delay shifts them on the timeline; their controls, time scale and update
// mode are ignored, and endless loops play once. A sequence is linear unless
// given an ease; running backwards (yoyo) its callbacks do not fire.
#include <engine/tween/Tween.h>

namespace engine {

class Sequence : public Tween {
 public:
  Sequence() = default;

  /// Places the tween at the current end of the timeline.
  Sequence& Append(Tween tween);
  /// Places the tween where the previously added item starts.
  Sequence& Join(Tween tween);
  /// Places the tween at `seconds` from the start of the timeline.
  Sequence& Insert(float seconds, Tween tween);
  /// Shifts everything later by the tween's length and places it at 0.
  Sequence& Prepend(Tween tween);
  Sequence& AppendCallback(TweenCallback callback);
  Sequence& InsertCallback(float seconds, TweenCallback callback);
  Sequence& AppendInterval(float seconds);
  Sequence& PrependInterval(float seconds);

 private:
  friend class TweenManager;
  using Tween::Tween;
  tween_detail::Slot* Candidate(const Tween& tween) const;
};

}  // namespace engine
