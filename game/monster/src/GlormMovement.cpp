/*
 * Drives the monster's own rigidbody by velocity, as free movement in any direction. Init ties
 * this object to a monster: it looks up the components, listens to its Reincarnator and, if
 * enabled, makes the body dynamic and joins it to the fixed joint. Move and Stop then act on both
 * this object's rigidbody and the monster's, and raise Moving and Stopped for listeners.
 */
#include <game/fight/Character.h>
#include <game/monster/GlormCollider.h>
#include <game/monster/GlormMovement.h>
#include <game/monster/Reincarnator.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/physics/FixedJoint.h>
#include <engine/physics/Rigidbody.h>

namespace game {

void GlormMovement::Fields(engine::FieldVisitor& f) {
  f("_speed", _speed)("_addingSpeedOnReincarnate", _addingSpeedOnReincarnate);
}

void GlormMovement::OnCreated() {
  _rigidbody = GetComponent<engine::Rigidbody>();
  _joint = GetComponent<engine::FixedJoint>();
}

void GlormMovement::OnEnabled() {
  // The monster is kept across a disable, so enabling runs the whole of Init again and undoes what
  // OnDisabled did to its body and the joint.
  if (Character* glorm = _glorm.get()) Init(glorm);
}

void GlormMovement::OnDisabled() {
  ListenToReincarnator(false);
  if (engine::Rigidbody* own = _rigidbody.get()) own->SetIsKinematic(true);
  // A kinematic body is no longer moved by forces or gravity, so the monster stays put once the
  // joint lets go of it.
  if (engine::Rigidbody* body = _glormRigidbody.get()) body->SetIsKinematic(true);
  if (engine::FixedJoint* joint = _joint.get()) joint->SetConnectedBody(nullptr);
}

void GlormMovement::Init(Character* glorm) {
  if (!glorm) return;
  // The old Reincarnator must be dropped before the field is overwritten; afterwards it could no
  // longer be reached, and a second Init on the same monster would subscribe twice.
  ListenToReincarnator(false);
  _glorm = glorm;
  _glormRigidbody = glorm->GetComponent<engine::Rigidbody>();
  _reincarnator = glorm->GetComponent<Reincarnator>();
  _glormCollider = glorm->GetComponent<GlormCollider>();
  ListenToReincarnator(true);
  // Switched off, free movement only remembers the monster: a dynamic body on the road
  // would fall away from the mover. Enabling it runs this again.
  if (!isActiveAndEnabled()) return;
  engine::Rigidbody* body = _glormRigidbody.get();
  if (body) body->SetIsKinematic(false);
  if (engine::FixedJoint* joint = _joint.get()) joint->SetConnectedBody(body);
}

void GlormMovement::ListenToReincarnator(bool on) {
  Reincarnator* r = _reincarnator.get();
  if (!r) return;
  if (on) r->Reincarnating.Subscribe(this, &GlormMovement::OnReincarnating);
  else r->Reincarnating.Unsubscribe(this, &GlormMovement::OnReincarnating);
}

void GlormMovement::Move(engine::Vector3 direction) {
  // Raised on each call, even when no monster is set, so listeners hear it repeatedly during one
  // movement.
  Moving.Raise();
  if (engine::Rigidbody* own = _rigidbody.get(); own && own->isKinematic()) own->SetIsKinematic(false);
  Character* glorm = _glorm.get();
  if (!glorm) return;
  // A direction of almost no length gives no heading to look along, so the last rotation is kept.
  // The limit is on the squared length: 1e-12 means a length of 0.000001.
  if (direction.sqrMagnitude() > 1e-12f)
    glorm->transform()->SetLocalRotation(engine::Quaternion::LookRotation(direction, engine::Vector3::up()));
  if (engine::Rigidbody* body = _glormRigidbody.get()) body->SetVelocity(direction * _speed);
}

void GlormMovement::Stop() {
  if (engine::Rigidbody* own = _rigidbody.get()) own->SetIsKinematic(true);
  if (engine::Rigidbody* body = _glormRigidbody.get()) body->SetVelocity(engine::Vector3::zero());
  Stopped.Raise();
}

void GlormMovement::ResetGlormRotation() {
  if (Character* glorm = _glorm.get()) glorm->transform()->SetRotation(engine::Quaternion::identity());
}

void GlormMovement::ResetGlormLocalPosition() {
  Character* glorm = _glorm.get();
  if (!glorm) return;
  // Only x and z are cleared; the height is kept, so a monster at (2, 0.5, 3) ends at (0, 0.5, 0).
  const engine::Vector3 p = glorm->transform()->localPosition();
  glorm->transform()->SetLocalPosition({0, p.y, 0});
}

}  // namespace game

using game::GlormMovement;
ENGINE_REGISTER_COMPONENT(GlormMovement)
