#pragma once
// The parameter side of an animator, which is all the fighters' companions use.
// AnimatorParameters implements it over the engine's Animator; tests record it.
#include <string_view>

namespace game {

class IAnimatorParameters {
 public:
  virtual ~IAnimatorParameters() = default;
  virtual void SetTrigger(std::string_view name) = 0;
  virtual void SetBool(std::string_view name, bool value) = 0;
  virtual void SetInteger(std::string_view name, int value) = 0;
};

}  // namespace game
