/*
 * Holds one value slot per compiled parameter, at the same index as in the controller. Names are
 * resolved to an index through Find, and the setters and conditions then work on that index. Layer
 * machines test conditions here and clear the triggers of a transition that fires, so a trigger
 * used up by one layer is gone for whichever layer is advanced after it.
 */
#include "ParameterStore.h"

#include <engine/platform/Log.h>

#include <string>

namespace engine::anim_detail {
namespace {

const char* TypeName(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
  }
  return "?";
}

}  // namespace

ParameterStore::ParameterStore(const CompiledController& controller)
    : _controller(&controller), _values(controller.parameters.size()) {
  Reset();
}

// Bools and triggers share the bool field, so a trigger returns to its default as well.
void ParameterStore::Reset() {
  for (size_t i = 0; i < _values.size(); ++i) {
    const CompiledParameter& p = _controller->parameters[i];
    _values[i] = {p.defaultFloat, p.defaultInt, p.defaultBool};
  }
}

// A wrong type counts as a failure just like an unknown hash, so an index returned here fits the
// field the caller means to use.
int ParameterStore::Find(int hash, AnimatorParameterType type, std::string_view name, const char* operation) const {
  int index = _controller->FindParameter(hash);
  if (index >= 0 && _controller->parameters[index].type == type) return index;
  // Only the failure path builds strings; callers on the frame path never reach it with valid names.
  std::string label = name.empty() ? std::string("#") : std::string("'");
  // Shows 'Speed' when the name is known and #1234 when there is just a hash.
  label += name.empty() ? std::to_string(hash) : std::string(name);
  if (!name.empty()) label += '\'';
  if (index < 0)
    Log::Warning(std::string(operation) + ": animator parameter " + label + " does not exist");
  else
    Log::Warning(std::string(operation) + ": animator parameter " + label + " is a " +
                 TypeName(_controller->parameters[index].type) + ", not a " + TypeName(type));
  return -1;
}

// Needs a valid parameter index; the compiler drops transitions whose conditions have none.
bool ParameterStore::Holds(const CompiledCondition& c) const {
  const Value& v = _values[c.parameter];
  bool isInt = _controller->parameters[c.parameter].type == AnimatorParameterType::Int;
  // Ints are compared as floats, so 3 is greater than a threshold of 2.5. Beyond 16777216
  // neighbouring ints can become equal.
  float number = isInt ? static_cast<float>(v.i) : v.f;
  switch (c.mode) {
    case AnimatorConditionMode::If: return v.b;
    case AnimatorConditionMode::IfNot: return !v.b;
    case AnimatorConditionMode::Greater: return number > c.threshold;
    case AnimatorConditionMode::Less: return number < c.threshold;
    case AnimatorConditionMode::Equals: return number == c.threshold;
    case AnimatorConditionMode::NotEqual: return number != c.threshold;
  }
  return false;
}

// Bools and numbers in the same conditions keep their values.
void ParameterStore::ConsumeTriggers(const CompiledCondition* conditions, int count) {
  for (int i = 0; i < count; ++i)
    if (_controller->parameters[conditions[i].parameter].type == AnimatorParameterType::Trigger)
      _values[conditions[i].parameter].b = false;
}

}  // namespace engine::anim_detail
