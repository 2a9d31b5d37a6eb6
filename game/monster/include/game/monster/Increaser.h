#pragma once
// The one way the game grows (or, with a negative amount, shrinks) the monster.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Size;

class Increaser : public engine::Component {
  ENGINE_TYPE(Increaser)
 public:
  /// The new size after a non-zero change.
  engine::Event<Increaser, float> Increased;

  void OnCreated() override;

  /// Adds to the size beside it; exactly 0 changes and raises nothing.
  void Increase(float addingSize);
  Size* size() const { return _size.get(); }

 private:
  engine::Ref<Size> _size;
};

}  // namespace game
