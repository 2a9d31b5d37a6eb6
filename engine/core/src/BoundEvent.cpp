/*
 * Calls each bound method by name on its target through TypeRegistry, in list order; a missing
 * target or unknown name is logged and the remaining calls still go on.
 */
#include <engine/core/BoundEvent.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Log.h>

namespace engine {

void BoundEvent::Invoke() const {
  // Copy: a bound method may rewire this list.
  auto calls = _calls;
  for (auto& c : calls) {
    Object* t = c.target.get();
    if (!t) {
      Log::Warning("Bound event: target of '" + c.method + "' is missing.");
      continue;
    }
    if (!TypeRegistry::Invoke(t, t->typeInfo(), c.method))
      Log::Error("Bound event: '" + t->name() + "' has no bindable method '" + c.method + "'.");
  }
}

}  // namespace engine
