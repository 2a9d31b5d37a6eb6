/*
 * Holds the shared call log and registers Probe with its Ping method.
 */
#include "Probe.h"

namespace coretest {
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}
}  // namespace coretest

using coretest::Probe;
ENGINE_REGISTER_COMPONENT(Probe)
ENGINE_REGISTER_METHOD(Probe, Ping)
