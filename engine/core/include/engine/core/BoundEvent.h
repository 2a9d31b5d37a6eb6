#pragma once
// An editor-bound event list: (target component, method name) pairs wired in
// scene files, for button clicks and scene actions. Methods must be registered
// with ENGINE_REGISTER_METHOD.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>

#include <string>
#include <vector>

namespace engine {

struct BoundCall {
  Ref<Object> target;
  std::string method;
  void Fields(FieldVisitor& f) { f("target", target)("method", method); }
};

class BoundEvent {
 public:
  /// Calls each bound method in order; unknown methods and dead targets are logged and skipped.
  void Invoke() const;
  void Add(Object* target, std::string method) { _calls.push_back({Ref<Object>(target), std::move(method)}); }
  void Clear() { _calls.clear(); }
  size_t size() const { return _calls.size(); }
  void Fields(FieldVisitor& f) { f("calls", _calls); }

 private:
  std::vector<BoundCall> _calls;
};

}  // namespace engine
