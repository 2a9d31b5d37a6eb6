#pragma once
// The road mover's moments that the monster's state machine reacts to. The road
// mover implements this; the monster never depends on the road module.
#include <engine/core/Event.h>

namespace game {

class IRoadMovementEvents {
 public:
  virtual ~IRoadMovementEvents() = default;
  /// Movement along the road (re)starts.
  virtual engine::EventSink<>& moving() = 0;
  /// The end of the last part was reached (once).
  virtual engine::EventSink<>& endReached() = 0;
  virtual engine::EventSink<>& splitPartOfRoadStarted() = 0;
  virtual engine::EventSink<>& splitPartOfRoadEnded() = 0;
  /// True while the mover carries the monster (started and not at the end).
  virtual bool IsMoving() const { return false; }
};

}  // namespace game
