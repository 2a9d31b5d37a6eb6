#pragma once
// A growth pick-up: collecting it gives the monster `_addingSize` of size.
#include <game/world/CollectableObject.h>

#include <engine/core/TypeRegistry.h>

namespace game {

class IncreaseableObject : public CollectableObject {
  ENGINE_TYPE(IncreaseableObject)
 public:
  void Fields(engine::FieldVisitor& f) override;

  /// Marks the item collected and returns its growth; 0 if it was already collected
  /// (two contacts in one frame must not grow the monster twice).
  float Collect();
  float addingSize() const { return _addingSize; }

 private:
  float _addingSize = 0.1f;
};

}  // namespace game
