#pragma once
// Which collider a contact point or ray hit belongs to. Every collider's shape carries its
// slot in userIndex. Compound children are told apart by the child index Bullet reports
// with the hit; a mesh child replaces that index with its triangle (and sets a part id),
// so it is found by kind.
#include "SlotMap.h"

#include <BulletCollision/CollisionShapes/btCompoundShape.h>

namespace engine::physics_detail {

inline int ColliderOfPart(const btCollisionShape* shape, int partId, int index) {
  if (!shape->isCompound()) return shape->getUserIndex();
  const auto* compound = static_cast<const btCompoundShape*>(shape);
  const int n = compound->getNumChildShapes();
  if (partId < 0 && index >= 0 && index < n) return compound->getChildShape(index)->getUserIndex();
  for (int i = 0; i < n; ++i) {
    if (compound->getChildShape(i)->isConcave()) return compound->getChildShape(i)->getUserIndex();
  }
  return kNone;
}

}  // namespace engine::physics_detail
