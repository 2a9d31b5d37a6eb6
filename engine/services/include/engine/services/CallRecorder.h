#pragma once
// The memory of a test backend: every call it received, in order, with its arguments as
// text and its event parameters as given, so tests read "what was asked of the service".
#include <engine/services/Params.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct ServiceCall {
  std::string operation;
  std::vector<std::string> args;
  Params params;
};

class CallRecorder {
 public:
  void Record(std::string operation, std::vector<std::string> args = {}, Params params = {});
  const std::vector<ServiceCall>& calls() const { return _calls; }
  /// Operation names in call order: handy for checking an order of calls in one line.
  std::vector<std::string> Operations() const;
  size_t Count(std::string_view operation) const;
  /// The latest call of that operation, or nullptr.
  const ServiceCall* Last(std::string_view operation) const;
  void ClearCalls() { _calls.clear(); }

 private:
  std::vector<ServiceCall> _calls;
};

}  // namespace engine
