#pragma once
// Position, rotation and scale in a parent-child hierarchy. Every GameObject
// has exactly one, always its first component. World values are cached and
// recomputed lazily after a change to the object or any parent.
#include <engine/core/Component.h>
#include <engine/math/Quaternion.h>

#include <string_view>
#include <vector>

namespace engine {

class World;

class Transform final : public Component {
 public:
  Transform();
  ~Transform() override;

  Transform* parent() const { return _parent; }
  /// Re-parents; keeps the world pose unless `worldPositionStays` is false.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int childCount() const { return static_cast<int>(_children.size()); }
  Transform* GetChild(int index) const { return _children[index]; }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();
  /// Finds a descendant by a "Child/Grandchild" path of names.
  Transform* Find(std::string_view path) const;
  Transform* root() const;
  bool IsChildOf(const Transform* other) const;
  void DetachChildren();

  Vector3 localPosition() const { return _localPosition; }
  void SetLocalPosition(Vector3 p);
  Quaternion localRotation() const { return _localRotation; }
  void SetLocalRotation(Quaternion q);
  Vector3 localScale() const { return _localScale; }
  void SetLocalScale(Vector3 s);
  Vector3 localEulerAngles() const { return _localRotation.eulerAngles(); }
  void SetLocalEulerAngles(Vector3 deg) { SetLocalRotation(Quaternion::Euler(deg)); }

  Vector3 position() const;
  void SetPosition(Vector3 p);
  Quaternion rotation() const;
  void SetRotation(Quaternion q);
  void SetPositionAndRotation(Vector3 p, Quaternion q);
  Vector3 eulerAngles() const { return rotation().eulerAngles(); }
  void SetEulerAngles(Vector3 deg) { SetRotation(Quaternion::Euler(deg)); }
  /// Approximate world scale (exact without skewed parents).
  Vector3 lossyScale() const;

  Vector3 forward() const { return rotation() * Vector3::forward(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 up() const { return rotation() * Vector3::up(); }
  void SetForward(Vector3 f) { SetRotation(Quaternion::LookRotation(f)); }

  const Matrix4x4& localToWorldMatrix() const;
  Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
  Vector3 TransformPoint(Vector3 p) const;
  Vector3 InverseTransformPoint(Vector3 p) const;
  Vector3 TransformDirection(Vector3 d) const { return rotation() * d; }
  Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(rotation()) * d; }
  Vector3 TransformVector(Vector3 v) const;
  Vector3 InverseTransformVector(Vector3 v) const;

  void Translate(Vector3 delta, bool worldSpace = false);
  void Rotate(Vector3 eulerDeg, bool worldSpace = false);
  void Rotate(Vector3 axis, float deg, bool worldSpace = false);
  void RotateAround(Vector3 point, Vector3 axis, float deg);
  void LookAt(Vector3 target, Vector3 up = Vector3::up());
  void LookAt(const Transform* target, Vector3 up = Vector3::up()) { LookAt(target->position(), up); }

  /// Set whenever this transform or a parent changes; whoever reads it clears it.
  bool hasChanged = true;

  /// While watched (counted: each watcher calls Watch once and Unwatch once), a change to
  /// this transform or a parent lists it in `world`'s moved transforms, so a system that
  /// follows a few moving objects among thousands of still ones never walks the still ones.
  void Watch(World& world);
  void Unwatch();

 private:
  friend class GameObject;
  friend class World;
  friend struct detail::SceneBuilder;
  void MarkDirty();
  void UpdateWorld() const;
  void RemoveChild(Transform* c);
  void Unlist();

  World* _watchWorld = nullptr;
  int _watchers = 0;
  int _movedSlot = -1;  // in _watchWorld's moved list, or -1

  Transform* _parent = nullptr;
  std::vector<Transform*> _children;
  Vector3 _localPosition;
  Quaternion _localRotation;
  Vector3 _localScale = Vector3::one();

  mutable bool _dirty = true;
  mutable Vector3 _worldPosition;
  mutable Quaternion _worldRotation;
  mutable Vector3 _worldScale = Vector3::one();
  mutable Matrix4x4 _localToWorld;
};

}  // namespace engine

#define ENGINE_TRANSFORM_DEFINED
#include <engine/core/GameObject.h>
#include <engine/core/GameObjectInl.h>
