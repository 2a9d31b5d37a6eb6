#pragma once
// The place the level's road lives in (RoadContainer): announces a spawned road.
#include <engine/core/Event.h>

namespace game {

class Road;

class IRoadContainer {
 public:
  virtual ~IRoadContainer() = default;
  /// Raised once a spawned road is in place (not for a road placed in the scene).
  virtual engine::EventSink<>& roadInitialized() = 0;
  virtual Road* road() const = 0;
};

}  // namespace game
