#pragma once
// Bullet's memory, pooled: the broad phase frees and makes tree nodes whenever a body
// starts or stops moving, and steady play must not reach the system heap for them. Small
// blocks come from size-class free lists carved out of slabs that are never given back;
// large ones go to malloc. Installed for the whole process before main, ahead of any Bullet
// object (Bullet has a single, global allocator hook). Left out under AddressSanitizer, so
// that it still sees Bullet's own memory errors.
namespace engine::physics_detail {

/// True when the pool serves Bullet's allocations.
bool BulletMemoryPooled();
/// Allocations the pool took from the system heap so far (slabs and large blocks).
long long BulletHeapAllocations();

}  // namespace engine::physics_detail
