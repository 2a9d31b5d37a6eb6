/*
 * Turns clip targets into slots on the objects below a root, then reads and writes them through
 * integer handles. Attach sets the root and shelves the old slots, Resolve appends a slot per
 * target and returns its index, and SetValue writes through that index. Attach voids all earlier
 * handles, so targets must be resolved again after it. A write that finds its target gone raises
 * the stale flag, which stays up until the next Attach.
 */
#include "TransformBinding.h"

#include <engine/anim/IAnimatedProperties.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

namespace engine::anim_detail {
namespace {

// Exact comparison with no tolerance, so even the smallest change counts; a NaN equals nothing and
// is written every time.
bool SameFloats(Vector3 a, Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
bool SameFloats(Quaternion a, Quaternion b) { return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w; }

}  // namespace

void TransformBinding::Attach(Transform* root) {
  _root.Reset(root);
  // Only one generation is kept: a second Attach with no Resolve between empties both lists, and
  // the next Resolve takes the current values as rest.
  _previous.clear();
  for (Slot& s : _slots)
    if (s.transform) _previous.push_back(std::move(s));
  _slots.clear();
  _stale = false;
}

bool TransformBinding::FindFloat(Transform* target, std::string_view name, Slot& slot) const {
  // "Type.property" asks the component of that registered type; a bare name asks them all.
  std::string_view type;
  std::string_view property = name;
  // Splits at the first dot: "Door.open.speed" gives type "Door" and property "open.speed".
  if (size_t dot = name.find('.'); dot != std::string_view::npos) {
    type = name.substr(0, dot);
    property = name.substr(dot + 1);
  }
  GameObject* go = target->gameObject();
  for (size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->componentAt(i);
    if (!type.empty() && type != c->typeName()) continue;
    auto* properties = dynamic_cast<IAnimatedProperties*>(c);
    if (!properties) continue;
    int index = properties->FindAnimatedProperty(property);
    if (index < 0) continue;
    // The raw interface pointer below is used only while this reference still holds, so both must
    // come from the same component.
    slot.owner.Reset(c);
    slot.properties = properties;
    slot.propertyIndex = index;
    return true;
  }
  return false;
}

int TransformBinding::Resolve(const AnimationTarget& target) {
  Transform* root = _root.get();
  if (!root) return InvalidHandle;
  Transform* t = target.path.empty() ? root : root->Find(target.path);
  if (!t) return InvalidHandle;
  Slot slot;
  slot.transform.Reset(t);
  slot.property = target.property;
  if (target.property == AnimatedProperty::Float) {
    slot.floatName = target.floatName;
    if (!FindFloat(t, target.floatName, slot)) return InvalidHandle;
  }
  slot.rest = Read(slot);
  // Mid-animation the value just read may be an animated one. If a part resting at x = 0 now
  // stands at x = 3, the older slot's 0 replaces the 3.
  for (const Slot& old : _previous)
    if (old.transform.get() == t && old.property == slot.property && old.floatName == slot.floatName) {
      slot.rest = old.rest;
      break;
    }
  _slots.push_back(std::move(slot));
  return static_cast<int>(_slots.size()) - 1;
}

Vector4 TransformBinding::Read(const Slot& slot) const {
  Transform* t = slot.transform.get();
  if (!t) return {};
  switch (slot.property) {
    case AnimatedProperty::LocalPosition: return ToAnimatedValue(t->localPosition());
    case AnimatedProperty::LocalRotation: return ToAnimatedValue(t->localRotation());
    case AnimatedProperty::LocalScale: return ToAnimatedValue(t->localScale());
    case AnimatedProperty::Active: return {t->gameObject()->activeSelf() ? 1.0f : 0.0f, 0, 0, 0};
    case AnimatedProperty::Float:
      return slot.owner ? Vector4{slot.properties->GetAnimatedProperty(slot.propertyIndex), 0, 0, 0} : Vector4{};
  }
  return {};
}

// Returns the rest value stored by Resolve, not the live one, so SetValue does not change it.
Vector4 TransformBinding::GetValue(int handle) { return _slots[static_cast<size_t>(handle)].rest; }

void TransformBinding::SetValue(int handle, const Vector4& value) {
  Slot& slot = _slots[static_cast<size_t>(handle)];
  Transform* t = slot.transform.get();
  if (!t) {
    _stale = true;
    return;
  }
  // Unchanged values are not written: a write marks the part and all below it as moved.
  switch (slot.property) {
    case AnimatedProperty::LocalPosition:
      if (!SameFloats(t->localPosition(), AnimatedVector3(value))) t->SetLocalPosition(AnimatedVector3(value));
      break;
    case AnimatedProperty::LocalRotation:
      if (!SameFloats(t->localRotation(), AnimatedRotation(value))) t->SetLocalRotation(AnimatedRotation(value));
      break;
    case AnimatedProperty::LocalScale:
      if (!SameFloats(t->localScale(), AnimatedVector3(value))) t->SetLocalScale(AnimatedVector3(value));
      break;
    case AnimatedProperty::Active: {
      // Fractions must become a flag: 0.5 switches the object on, 0.49 off.
      bool active = value.x >= 0.5f;
      if (t->gameObject()->activeSelf() != active) t->gameObject()->SetActive(active);
      break;
    }
    case AnimatedProperty::Float:
      if (slot.owner) slot.properties->SetAnimatedProperty(slot.propertyIndex, value.x);
      else _stale = true;
      break;
  }
}

}  // namespace engine::anim_detail
