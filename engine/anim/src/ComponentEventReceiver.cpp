#include "ComponentEventReceiver.h"

#include <engine/anim/AnimationClip.h>
#include <engine/core/GameObject.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Log.h>

#include <algorithm>

namespace engine::anim_detail {

// Sized for the object as it is, so that the first event of a running game (a footstep, a
// blow) does not grow the list.
ComponentEventReceiver::ComponentEventReceiver(GameObject* target) : _target(target) {
  _snapshot.reserve(target ? target->componentCount() : 0);
}

void ComponentEventReceiver::OnAnimationEvent(const AnimationEvent& e) {
  _snapshot.clear();
  for (size_t i = 0; i < _target->componentCount(); ++i) _snapshot.emplace_back(_target->componentAt(i));
  bool delivered = false;
  for (const Ref<Component>& ref : _snapshot) {
    Component* c = ref.get();
    if (!c) continue;
    // Methods registered on a base type count too (a fighter's blow on every kind of fighter);
    // the registry remembers the answer per type, so a step event is a lookup, not a search.
    const ResolvedMethod m = TypeRegistry::Resolve(*c, e.functionName);
    if (m.withArgs) (*m.withArgs)(c, e.intParameter, e.floatParameter, e.stringParameter);
    else if (m.plain) (*m.plain)(c);
    else continue;
    delivered = true;
  }
  _snapshot.clear();
  if (delivered) return;
  if (std::find(_reportedMissing.begin(), _reportedMissing.end(), e.functionName) != _reportedMissing.end()) return;
  _reportedMissing.push_back(e.functionName);
  Log::Error("Animation event '" + e.functionName + "' on '" + _target->path() +
             "' has no receiver: no component there registered a method of that name");
}

}  // namespace engine::anim_detail
