#pragma once
// What the prompt decision needs of a review menu, the store's own card or the game's panel.
#include <engine/core/Event.h>

namespace game {

class IRateUsMenu {
 public:
  virtual ~IRateUsMenu() = default;
  virtual void Open() = 0;
  /// The prompt started (the store may still refuse it).
  virtual engine::EventSink<>& shown() = 0;
  /// The store accepted a review request, or the player dismissed the panel.
  virtual engine::EventSink<>& closed() = 0;
  /// The player agreed to rate: never ask again.
  virtual engine::EventSink<>& rated() = 0;
};

}  // namespace game
