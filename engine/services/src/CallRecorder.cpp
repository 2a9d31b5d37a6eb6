/*
 * Keeps a log of calls in the order they were recorded; the queries scan it afresh by operation
 * name.
 */
#include <engine/services/CallRecorder.h>

#include <algorithm>

namespace engine {

void CallRecorder::Record(std::string operation, std::vector<std::string> args, Params params) {
  _calls.push_back({std::move(operation), std::move(args), std::move(params)});
}

std::vector<std::string> CallRecorder::Operations() const {
  std::vector<std::string> names;
  names.reserve(_calls.size());
  for (const auto& c : _calls) names.push_back(c.operation);
  return names;
}

size_t CallRecorder::Count(std::string_view operation) const {
  return static_cast<size_t>(std::count_if(_calls.begin(), _calls.end(), [&](const ServiceCall& c) { return c.operation == operation; }));
}

// Searches from the newest end: after A, B, A, asking for A gives the third call. The pointer
// leads into the log itself, not to a copy.
const ServiceCall* CallRecorder::Last(std::string_view operation) const {
  for (auto it = _calls.rbegin(); it != _calls.rend(); ++it)
    if (it->operation == operation) return &*it;
  return nullptr;
}

}  // namespace engine
