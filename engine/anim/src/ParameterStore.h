#pragma once
// Current parameter values of one runtime, looked up by name hash.
#include "CompiledController.h"

#include <string_view>
#include <vector>

namespace engine::anim_detail {

class ParameterStore {
 public:
  explicit ParameterStore(const CompiledController& controller);

  void Reset();
  /// Index of a parameter of `type`, or -1 after logging why not. `name` is only for the message.
  int Find(int hash, AnimatorParameterType type, std::string_view name, const char* operation) const;
  bool Has(int hash) const { return _controller->FindParameter(hash) >= 0; }

  void SetBool(int index, bool value) { _values[index].b = value; }
  bool GetBool(int index) const { return _values[index].b; }
  void SetInt(int index, int value) { _values[index].i = value; }
  int GetInt(int index) const { return _values[index].i; }
  void SetFloat(int index, float value) { _values[index].f = value; }
  float GetFloat(int index) const { return _values[index].f; }

  bool Holds(const CompiledCondition& condition) const;
  /// Clears the triggers tested by these conditions: the transition that used them has fired.
  void ConsumeTriggers(const CompiledCondition* conditions, int count);

 private:
  struct Value {
    float f = 0;
    int i = 0;
    bool b = false;
  };
  const CompiledController* _controller;
  std::vector<Value> _values;
};

}  // namespace engine::anim_detail
