#pragma once
// Base of the joint components. A joint sits beside a Rigidbody and ties it to
// `_connectedBody`, or to the world when none is set; it is made where the bodies are when
// it connects, so it holds them as they are. It holds while it is enabled and both bodies
// are enabled; when the connected body is destroyed it lets go (it does not pin its body
// to the world). Setting the connected body at run time reconnects at once.
//
// Above `_breakForce` newtons the joint breaks: the components of its object that
// implement IJointBreakReceiver hear OnJointBreak, and the joint is destroyed at the end of
// the frame.
#include <engine/core/Component.h>
#include <engine/physics/JointDef.h>
#include <engine/physics/PhysicsIds.h>

namespace engine {

class PhysicsSystem;
class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  ~Joint() override;
  void Fields(FieldVisitor& f) final;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Null ties the body to the world where it is.
  Rigidbody* connectedBody() const { return _connectedBody.get(); }
  void SetConnectedBody(Rigidbody* body);
  /// Metres, in the object's space (scaled with it).
  Vector3 anchor() const { return _anchor; }
  void SetAnchor(Vector3 anchor);
  /// Newtons; infinite by default.
  float breakForce() const { return _breakForce; }
  void SetBreakForce(float newtons);
  /// Whether the two bodies still collide with each other.
  bool enableCollision() const { return _enableCollision; }
  void SetEnableCollision(bool on);

  /// True while the joint is in the world holding its bodies.
  bool isConnected() const;
  bool isBroken() const { return _broken; }

 protected:
  Joint();
  /// Makes the physics joint between `body` and `connected` (null: the world). `anchor`
  /// is already scaled into the body's space.
  virtual JointId Create(PhysicsWorld& world, BodyId body, BodyId connected, Vector3 anchor) = 0;
  /// Visits the subclass's own editor fields; returns whether any value changed.
  virtual bool JointFields(FieldVisitor& f) = 0;
  /// Subclasses call it when a setting changes that needs a new physics joint.
  void Rebuild();
  /// The physics joint while connected, for run-time tuning by subclasses.
  JointId jointId() const { return _id; }
  PhysicsWorld* physicsWorld() const;

 private:
  friend class PhysicsSystem;
  Ref<Rigidbody> _connectedBody;
  Vector3 _anchor;
  float _breakForce = kUnbreakable;
  bool _enableCollision = false;

  PhysicsSystem* _system = nullptr;
  Ref<Rigidbody> _ownBody;
  JointId _id;
  BodyId _builtBody;
  BodyId _builtConnected;
  int _listIndex = -1;
  bool _broken = false;
  bool _reportedNoBody = false;
};

}  // namespace engine
