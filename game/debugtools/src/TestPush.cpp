/*
 * Applies the push set up in the scene. The direction is not normalized, so its length counts too:
 * (0, 2, 0) with force 3 gives 6 m/s² along y.
 */
#include <game/debugtools/TestPush.h>

#include <engine/core/Fields.h>
#include <engine/physics/Rigidbody.h>

namespace game {

void TestPush::Fields(engine::FieldVisitor& f) { f("_root", _root)("_direction", _direction)("_force", _force); }

void TestPush::Push() {
  if (engine::Rigidbody* body = _root.get()) body->AddForce(_direction * _force, engine::ForceMode::Acceleration);
}

}  // namespace game

using game::TestPush;
ENGINE_REGISTER_COMPONENT(TestPush)
ENGINE_REGISTER_METHOD(TestPush, Push)
