/*
 * Keeps a hierarchy of local poses and works out world poses on demand. Setters write local values
 * and call MarkDirty, which flags the subtree; world getters call UpdateWorld, which refreshes the
 * ancestors first and then caches the result. World-space setters convert into the parent's space
 * and end in the same local fields. Watched transforms also enter their world's moved list when
 * they change, and SetParent keeps child lists, scene roots, pose and active state in step.
 */
#include "WorldImpl.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Assert.h>

#include <algorithm>

namespace engine {

Transform::Transform() = default;

// Leaves the moved list so that it holds no dangling pointer. A listed transform reaches that list
// through its world, which must therefore still exist here.
Transform::~Transform() { Unlist(); }

// Watches are counted: two calls need two Unwatch calls before tracking stops.
void Transform::Watch(World& world) {
  ENGINE_ASSERT(!_watchWorld || _watchWorld == &world, "a transform is watched in one world only");
  _watchWorld = &world;
  ++_watchers;
}

void Transform::Unwatch() {
  if (_watchers <= 0) return;
  if (--_watchers > 0) return;
  // Must come before the world pointer is cleared, because Unlist reaches the list through it.
  Unlist();
  _watchWorld = nullptr;
}

// Removes in constant time by moving the last entry into the freed slot. With [A, B, C], unlisting
// A gives [C, B] and C's slot becomes 0. When this is itself the last entry the same steps hold,
// since its slot is reset to -1 only at the end.
void Transform::Unlist() {
  if (_movedSlot < 0) return;
  std::vector<Transform*>& moved = _watchWorld->_impl->moved;
  Transform* last = moved.back();
  moved[static_cast<size_t>(_movedSlot)] = last;
  last->_movedSlot = _movedSlot;
  moved.pop_back();
  _movedSlot = -1;
}

void Transform::MarkDirty() {
  hasChanged = true;
  // The slot check keeps a transform in the list at most once, however often it changes. Listing
  // comes before the early return below, so a transform that is still dirty can be listed again.
  if (_watchers > 0 && _movedSlot < 0) {
    std::vector<Transform*>& moved = _watchWorld->_impl->moved;
    _movedSlot = static_cast<int>(moved.size());
    moved.push_back(this);
  }
  if (_dirty) {
    // A dirty transform's children are dirty already, but their change flag may have been read.
    for (Transform* c : _children)
      if (!c->hasChanged) c->MarkDirty();
    return;
  }
  _dirty = true;
  for (Transform* c : _children) c->MarkDirty();
}

void Transform::UpdateWorld() const {
  if (!_dirty) return;
  if (_parent) {
    // The parent's cached values are read directly below, so they have to be current first.
    _parent->UpdateWorld();
    _worldRotation = _parent->_worldRotation * _localRotation;
    // Multiplies per axis without regard to rotation: parent (2, 2, 2) and local (3, 1, 1) give
    // (6, 2, 2).
    _worldScale = Vector3::Scale(_parent->_worldScale, _localScale);
    _worldPosition = _parent->_localToWorld.MultiplyPoint(_localPosition);
    _localToWorld = _parent->_localToWorld * Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  } else {
    _worldRotation = _localRotation;
    _worldScale = _localScale;
    _worldPosition = _localPosition;
    _localToWorld = Matrix4x4::TRS(_localPosition, _localRotation, _localScale);
  }
  _dirty = false;
}

void Transform::SetLocalPosition(Vector3 p) {
  _localPosition = p;
  MarkDirty();
}
void Transform::SetLocalRotation(Quaternion q) {
  _localRotation = q;
  MarkDirty();
}
void Transform::SetLocalScale(Vector3 s) {
  _localScale = s;
  MarkDirty();
}

Vector3 Transform::position() const {
  UpdateWorld();
  return _worldPosition;
}
Quaternion Transform::rotation() const {
  UpdateWorld();
  return _worldRotation;
}
Vector3 Transform::lossyScale() const {
  UpdateWorld();
  return _worldScale;
}
// The reference points at the cache, so a later recalculation changes what it shows; copy it to
// keep a snapshot.
const Matrix4x4& Transform::localToWorldMatrix() const {
  UpdateWorld();
  return _localToWorld;
}

void Transform::SetPosition(Vector3 p) {
  SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p);
}
void Transform::SetRotation(Quaternion q) {
  SetLocalRotation(_parent ? Quaternion::Inverse(_parent->rotation()) * q : q);
}
// Writes both values before a single MarkDirty, so the subtree is walked once rather than twice.
void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
  if (_parent) {
    _localPosition = _parent->InverseTransformPoint(p);
    _localRotation = Quaternion::Inverse(_parent->rotation()) * q;
  } else {
    _localPosition = p;
    _localRotation = q;
  }
  MarkDirty();
}

Vector3 Transform::TransformPoint(Vector3 p) const { return localToWorldMatrix().MultiplyPoint(p); }
// Undoes translation, then rotation, then scale. For an unrotated transform at x = 10 with scale
// 2, world x = 16 becomes (16 - 10) / 2 = 3. An axis with zero scale yields 0 instead of dividing
// by zero.
Vector3 Transform::InverseTransformPoint(Vector3 p) const {
  // Exact for the usual unskewed case, and cheaper than a matrix inverse.
  Vector3 s = lossyScale();
  Vector3 local = Quaternion::Inverse(rotation()) * (p - position());
  return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}
Vector3 Transform::TransformVector(Vector3 v) const { return localToWorldMatrix().MultiplyVector(v); }
Vector3 Transform::InverseTransformVector(Vector3 v) const {
  Vector3 s = lossyScale();
  Vector3 local = Quaternion::Inverse(rotation()) * v;
  return {s.x != 0 ? local.x / s.x : 0, s.y != 0 ? local.y / s.y : 0, s.z != 0 ? local.z / s.z : 0};
}

void Transform::Translate(Vector3 d, bool worldSpace) {
  SetPosition(position() + (worldSpace ? d : TransformDirection(d)));
}
void Transform::Rotate(Vector3 eulerDeg, bool worldSpace) {
  Quaternion q = Quaternion::Euler(eulerDeg);
  // Multiplying on the left turns about the world axes, on the right about the transform's own
  // axes.
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(_localRotation * q);
}
void Transform::Rotate(Vector3 axis, float deg, bool worldSpace) {
  Quaternion q = Quaternion::AngleAxis(deg, axis);
  if (worldSpace) SetRotation(q * rotation());
  else SetLocalRotation(_localRotation * q);
}
// Turns the offset from the point as well as the orientation. At (3, 0, 0), 180 degrees about Y
// around (2, 0, 0) takes the offset (1, 0, 0) to (-1, 0, 0) and so ends at (1, 0, 0).
void Transform::RotateAround(Vector3 point, Vector3 axis, float deg) {
  Quaternion q = Quaternion::AngleAxis(deg, axis);
  SetPositionAndRotation(point + q * (position() - point), q * rotation());
}
void Transform::LookAt(Vector3 target, Vector3 up) {
  Vector3 d = target - position();
  // Within about 1e-6 units of the target there is no usable direction, so the rotation stays.
  if (d.sqrMagnitude() > 1e-12f) SetRotation(Quaternion::LookRotation(d, up));
}

Transform* Transform::root() const {
  const Transform* t = this;
  while (t->_parent) t = t->_parent;
  return const_cast<Transform*>(t);
}

// Counts a transform as its own child, which is how SetParent also refuses parenting to itself. A
// null argument gives false.
bool Transform::IsChildOf(const Transform* other) const {
  for (const Transform* t = this; t; t = t->_parent)
    if (t == other) return true;
  return false;
}

// Walks one name per level: "a/b" looks for a among the direct children, then b among a's. Among
// equal names the first sibling wins, without backtracking into the others. An empty path returns
// this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : cur->_children)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  if (!_parent) {
    Scene* s = gameObject()->scene();
    if (!s) return 0;
    auto& r = s->roots();
    return static_cast<int>(std::find(r.begin(), r.end(), gameObject()) - r.begin());
  }
  auto& c = _parent->_children;
  return static_cast<int>(std::find(c.begin(), c.end(), this) - c.begin());
}

// The index applies to the list after this child is taken out. In [A, B, C], moving A to 2 leaves
// [B, C] and gives [B, C, A]; larger values clamp to the end. Roots are left as they are.
void Transform::SetSiblingIndex(int index) {
  if (!_parent) return;
  auto& c = _parent->_children;
  c.erase(std::find(c.begin(), c.end(), this));
  index = std::clamp(index, 0, static_cast<int>(c.size()));
  c.insert(c.begin() + index, this);
}

void Transform::SetAsLastSibling() {
  if (_parent) SetSiblingIndex(static_cast<int>(_parent->_children.size()));
}

void Transform::RemoveChild(Transform* c) { std::erase(_children, c); }

void Transform::DetachChildren() {
  // Iterates over a copy because SetParent removes each child from the original list.
  auto kids = _children;
  for (Transform* c : kids) c->SetParent(nullptr, true);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == _parent) return;
  GameObject* go = gameObject();
  if (!ENGINE_ASSERT(!parent || !parent->IsChildOf(this), "'" + go->path() + "' can't be put under '" +
                                                              parent->gameObject()->path() + "', its own descendant."))
    return;
  // A destroy walk holds the tree it destroys: nothing moves in or out until it ends.
  if (!ENGINE_ASSERT(!go->dying(), "'" + go->path() + "' is being destroyed: it can't be moved in or out of its "
                                                        "hierarchy now; move it before destroying."))
    return;
  if (parent && !ENGINE_ASSERT(!parent->gameObject()->dying(),
                               detail::NotUnderMessage(parent->gameObject(), go->name(), "stays where it was")))
    return;
  World* w = World::Current();
  // Activity and world pose depend on the parent chain, so both are read before the links change.
  bool wasActive = go->activeInHierarchy();
  Vector3 wp;
  Quaternion wr;
  Vector3 ws;
  if (worldPositionStays) {
    wp = position();
    wr = rotation();
    ws = lossyScale();
  }
  if (_parent) {
    _parent->RemoveChild(this);
  } else if (w && !go->isPrototype()) {
    w->RemoveRoot(go);
  }
  _parent = parent;
  if (parent) {
    parent->_children.push_back(this);
    go->_sceneIndex = -1;
  } else if (w && !go->isPrototype()) {
    w->AddRoot(go, w->activeScene()->index());
  }
  if (worldPositionStays) {
    if (parent) {
      Quaternion pr = parent->rotation();
      Vector3 ps = parent->lossyScale();
      _localPosition = parent->InverseTransformPoint(wp);
      _localRotation = Quaternion::Inverse(pr) * wr;
      // Divides out the parent's scale: world 6 under parent 2 gives local 3. Where the parent's
      // scale is 0, the world value is kept as the local one.
      _localScale = {ps.x != 0 ? ws.x / ps.x : ws.x, ps.y != 0 ? ws.y / ps.y : ws.y, ps.z != 0 ? ws.z / ps.z : ws.z};
    } else {
      _localPosition = wp;
      _localRotation = wr;
      _localScale = ws;
    }
  }
  // Needed even if the local values were kept, since a new parent changes the world pose.
  MarkDirty();
  if (!w || go->isPrototype() || go->_destroyed) return;
  // Activation runs last, once links and pose are settled. An active object moved under an
  // inactive parent is deactivated here, and the reverse move activates it.
  bool nowActive = go->activeInHierarchy();
  if (wasActive != nowActive) {
    if (nowActive) w->ActivateTree(go);
    else w->DeactivateTree(go);
  }
}

}  // namespace engine
