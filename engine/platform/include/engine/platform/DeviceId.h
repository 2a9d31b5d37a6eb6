#pragma once
// A device identifier that stays the same across runs and reinstalls of the game
// on one machine, without revealing the machine's own id.
#include <string>
#include <string_view>

namespace engine {

class DeviceId {
 public:
  /// 32 lowercase hex digits: an HMAC of the machine-id file keyed by `appKey`, or, when
  /// that file is missing or empty, a random id created once and kept as
  /// `fallbackFolder`/device-id. Empty only if neither source can be read or written.
  static std::string Derive(const std::string& machineIdFile, const std::string& fallbackFolder,
                            std::string_view appKey);
  static bool IsWellFormed(std::string_view id);
};

}  // namespace engine
