#pragma once
#include <engine/core/Fields.h>

namespace game {

/// The road mover's speed per part type, units per second.
struct RoadMovementSpeed {
  float OnDefaultPart = 3.5f;
  float OnSplittedPart = 7.0f;
  void Fields(engine::FieldVisitor& f) { f("OnDefaultPart", OnDefaultPart)("OnSplittedPart", OnSplittedPart); }
};

}  // namespace game
