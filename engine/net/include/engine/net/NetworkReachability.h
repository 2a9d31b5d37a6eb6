#pragma once
// Whether the device believes it can reach the internet. On desktop it always can, unless a
// test or the player forces offline (SetForcedOffline, or GLORM_OFFLINE=1 in the environment).
#include <optional>

namespace engine {

enum class Reachability { NotReachable, ReachableViaCarrierDataNetwork, ReachableViaLocalAreaNetwork };

class NetworkReachability {
 public:
  static Reachability Current();
  static bool IsReachable() { return Current() != Reachability::NotReachable; }
  /// true = offline, false = online, nullopt = back to the environment's say.
  static void SetForcedOffline(std::optional<bool> offline);
};

}  // namespace engine
