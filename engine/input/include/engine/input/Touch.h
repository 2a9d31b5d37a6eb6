#pragma once
// One finger on the screen as a frame sees it.
#include <engine/math/Vector.h>

namespace engine {

enum class TouchPhase {
  Began,       ///< Put down since the last frame.
  Moved,       ///< Moved since the last frame.
  Stationary,  ///< Held still since the last frame.
  Ended,       ///< Lifted since the last frame; gone in the next one.
  Canceled,    ///< Taken away by the system (focus lost); gone in the next one.
};

struct Touch {
  /// Small and stable while the finger is down: the lowest number no other finger holds.
  int fingerId = 0;
  /// Pixels from the bottom-left corner of the screen.
  Vector2 position;
  /// Movement since the last frame (since the press, in the frame the touch began).
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

}  // namespace engine
