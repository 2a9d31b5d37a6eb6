#pragma once
// What the scene flow needs of menus and analytics.
#include <engine/core/Event.h>

namespace game {

/// WinMenu: announces the money multiplier fixed at the end of a won level.
class IMultiplierSource {
 public:
  virtual ~IMultiplierSource() = default;
  virtual engine::EventSink<int>& multiplierReceived() = 0;
};

/// The game analytics: one report per launch.
class IGameStartReporter {
 public:
  virtual ~IGameStartReporter() = default;
  virtual void GameStart() = 0;
};

}  // namespace game
