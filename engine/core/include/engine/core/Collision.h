#pragma once
// Contact records handed to components by the physics layer.
#include <engine/math/ContactPoint.h>
#include <engine/math/Vector.h>

#include <span>

namespace engine {

class Collider;
class Rigidbody;
class GameObject;
class Transform;

struct Collision {
  /// The other collider, its object and its rigid body (may be null).
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Transform* transform = nullptr;
  std::span<const ContactPoint> contacts;
  Vector3 relativeVelocity;
  /// The collider of the receiving object that took part in the contact.
  Collider* thisCollider = nullptr;
};

}  // namespace engine
