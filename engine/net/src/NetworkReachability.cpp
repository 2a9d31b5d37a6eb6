#include <engine/net/NetworkReachability.h>

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace engine {
namespace {

// -1: follow the environment, 0: forced online, 1: forced offline. Atomic because background
// tasks (video downloads) may ask too.
std::atomic<int> g_forced{-1};

bool EnvironmentSaysOffline() {
  const char* v = std::getenv("GLORM_OFFLINE");
  return v && *v && std::strcmp(v, "0") != 0 && std::strcmp(v, "false") != 0;
}

}  // namespace

Reachability NetworkReachability::Current() {
  int forced = g_forced.load();
  bool offline = forced < 0 ? EnvironmentSaysOffline() : forced == 1;
  return offline ? Reachability::NotReachable : Reachability::ReachableViaLocalAreaNetwork;
}

void NetworkReachability::SetForcedOffline(std::optional<bool> offline) {
  g_forced = offline ? (*offline ? 1 : 0) : -1;
}

}  // namespace engine
