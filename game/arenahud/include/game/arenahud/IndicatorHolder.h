#pragma once
// A slot of the leaderboard: a place in the ranking that a row sits in. Slots keep their
// order; rows move between them.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class IOIndicatorView;

class IndicatorHolder final : public engine::Component {
  ENGINE_TYPE(IndicatorHolder)

 public:
  /// Takes `row` in: the slot becomes the row's size and the row sits in its middle.
  void Init(IOIndicatorView* row);
};

}  // namespace game
