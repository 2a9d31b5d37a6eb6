#pragma once
// What the monster's set-up and body need of the road mover beyond its events: start it
// on a road, and ask whether the road's end was reached. The road mover implements
// this; the road itself is passed through as an opaque handle, so the monster never
// depends on the road module.
#include <game/monster/IRoadMovementEvents.h>

namespace game {

class Road;

class IRoadMover : public IRoadMovementEvents {
 public:
  /// Starts on the road's current next part.
  virtual void Init(Road* road) = 0;
  /// True once the end of the last part was reached.
  virtual bool IsEnded() const = 0;
};

}  // namespace game
