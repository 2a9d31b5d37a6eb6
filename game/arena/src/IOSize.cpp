#include <game/arena/IOSize.h>

#include <engine/core/Fields.h>
#include <engine/core/Transform.h>

namespace game {

void IOSize::Fields(engine::FieldVisitor& f) { f("_color", _color)("_isPlayer", _isPlayer); }

void IOSize::Increase(float factor) {
  ++_value;
  engine::Transform* t = transform();
  // Checked before growing, so the last step may take it past the limit.
  if (t->localScale().x < MaxScale) t->SetLocalScale(t->localScale() * factor);
  Changed.Raise();
}

void IOSize::Destroy() { Destroyed.Raise(this); }

}  // namespace game

using game::IOSize;
ENGINE_REGISTER_COMPONENT(IOSize)
