#pragma once
// On a monster template: how much further the arena camera stands off for this monster
// (a tall one needs more room).
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>

namespace game {

class IOOffset final : public engine::Component {
  ENGINE_TYPE(IOOffset)
 public:
  void Fields(engine::FieldVisitor& f) override { f("_value", _value); }
  engine::Vector3 Value() const { return _value; }

 private:
  engine::Vector3 _value;
};

}  // namespace game
