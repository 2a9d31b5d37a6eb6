#pragma once
// The plugin's per-installation user id, shared by the ad, analytics and crash
// services and used as the folder of uploaded logs. Created once from the device id
// and kept in the preference store, so it survives a later change of the device id.
#include <functional>
#include <string>
#include <string_view>

namespace NerrinPlugin::Launcher {

class NerrinID {
 public:
  /// Preference key the id is kept under.
  static constexpr std::string_view KEY = "NerrinID";
  static constexpr std::string_view Prefix = "Nerrin_";

  /// The stored id; on first use "Nerrin_" + device id, stored and saved at once.
  static std::string Value();

  /// Where "NerrinID generated: ..." goes; the logging module points this at its
  /// manager. Null restores the default (a plain platform log message).
  static void SetLogger(std::function<void(std::string_view message)> logger);
  /// Where the device id comes from; null restores the platform's device id.
  static void SetDeviceIdSource(std::function<std::string()> source);
};

}  // namespace NerrinPlugin::Launcher
