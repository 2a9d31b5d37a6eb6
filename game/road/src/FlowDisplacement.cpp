/*
 * Carries its object along a path at constant speed once StartMove is called, then raises
 * StreamFlew and switches the object off.
 */
#include <game/road/FlowDisplacement.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/path/PathCreator.h>

namespace game {

void FlowDisplacement::Fields(engine::FieldVisitor& f) { f("_speed", _speed)("_path", _path); }

void FlowDisplacement::StartMove() { _isMove = true; }

void FlowDisplacement::OnFrame() {
  if (!_isMove) return;
  const engine::PathCreator* creator = _path.get();
  if (!creator) return;
  const engine::VertexPath& path = creator->path();
  _distanceTravelled += _speed * engine::Time::deltaTime();
  transform()->SetPosition(path.GetPointAtDistance(_distanceTravelled, engine::EndOfPathInstruction::Loop));
  // Loop wraps the position past the end: on a path 10 long, a distance of 10.2 is placed at 0.2,
  // but the object is switched off in that same call.
  if (_distanceTravelled < path.Length()) return;
  StreamFlew.Raise();
  gameObject()->SetActive(false);
}

}  // namespace game

using game::FlowDisplacement;
ENGINE_REGISTER_COMPONENT(FlowDisplacement)
ENGINE_REGISTER_METHOD(FlowDisplacement, StartMove)
