#pragma once
// What the bot does in one frame, as data: finger presses, moves and releases in screen
// pixels. Everything it does, menus included, is one of these. A recording is a list of
// these per frame; a replay performs them again.
#include <engine/math/Vector.h>

namespace game {

struct TouchAction {
  enum class Kind { Press = 0, Move = 1, Release = 2 };
  Kind kind = Kind::Press;
  int finger = 0;
  engine::Vector2 position;
};

/// Where actions go: straight into the engine, or into a recording first.
class ITouchSink {
 public:
  virtual ~ITouchSink() = default;
  virtual void Apply(const TouchAction& action) = 0;
};

/// Performs actions: touches through the input injector, as the screen's own input would.
class InjectorSink final : public ITouchSink {
 public:
  void Apply(const TouchAction& action) override;
};

}  // namespace game
