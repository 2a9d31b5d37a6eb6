/*
 * Defines the special members of the body, collider and joint records. Declaring moves makes the
 * records move-only, so a Bullet object they own has one owner.
 */
#include "WorldState.h"

#include <btBulletDynamicsCommon.h>

// Out of line so that the records' unique_ptrs see complete Bullet types.
namespace engine::physics_detail {

BodyRecord::BodyRecord() = default;
BodyRecord::BodyRecord(BodyRecord&&) noexcept = default;
BodyRecord& BodyRecord::operator=(BodyRecord&&) noexcept = default;
BodyRecord::~BodyRecord() = default;

ColliderRecord::ColliderRecord() = default;
ColliderRecord::ColliderRecord(ColliderRecord&&) noexcept = default;
// Assigning an empty record, as SlotMap::Remove does, frees the Bullet object the old one owned.
ColliderRecord& ColliderRecord::operator=(ColliderRecord&&) noexcept = default;
ColliderRecord::~ColliderRecord() = default;

JointRecord::JointRecord() = default;
JointRecord::JointRecord(JointRecord&&) noexcept = default;
JointRecord& JointRecord::operator=(JointRecord&&) noexcept = default;
JointRecord::~JointRecord() = default;

}  // namespace engine::physics_detail
