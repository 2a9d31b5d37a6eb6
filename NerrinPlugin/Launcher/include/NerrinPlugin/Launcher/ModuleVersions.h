#pragma once
// Which plugin modules this game ships, and their versions, as listed by the
// "moduleConfig" text resource. Loaded lazily; a missing or rejected configuration
// is retried on every query.
#include <NerrinPlugin/Launcher/ModuleData.h>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NerrinPlugin::Launcher {

/// Module key ("ads", "ads-applovin") -> record, in file order.
using ModuleConfig = OrderedMap<ModuleData>;

class ModuleVersions {
 public:
  static constexpr std::string_view PluginVersion = "1.4.1";
  static constexpr std::string_view VERSION_CONFIG_NAME = "moduleConfig";
  /// Where the authoring tools keep the resource in the project.
  static constexpr std::string_view VERSION_CONFIG_PATH = "NerrinPlugin/Launcher/Resources";
  /// What an unlisted module reports.
  static constexpr std::string_view MissingVersion = "0.0.0";

  /// Loads a text resource by name; nullopt when it does not exist.
  using TextLoader = std::function<std::optional<std::string>(std::string_view name)>;

  /// Where the configuration text comes from (the engine's resource loader in the game,
  /// a fake in tests). Forgets any loaded configuration. Without a loader nothing loads.
  static void SetTextLoader(TextLoader loader);

  /// The module's version; "0.0.0" when no configuration is loaded or the key is unlisted.
  static std::string GetModuleVersion(std::string_view moduleKey);
  /// Every module key of the configuration in file order; empty without a configuration.
  static std::vector<std::string> GetAvailableModules();
  /// Re-reads "moduleConfig"; when the resource does not exist nothing changes.
  static void UpdateVersionConfig();
  /// The loaded configuration, if any (no lazy load).
  static const std::optional<ModuleConfig>& versionConfig();

  /// Reads the whole configuration; any bad entry rejects all of it (nullopt), with
  /// the reason on the platform log.
  static std::optional<ModuleConfig> ParseModuleConfig(std::string_view text);
  /// Writes the configuration in the layout the reader accepts ("\n" line breaks).
  static std::string ModuleConfigToString(const ModuleConfig& config);
};

}  // namespace NerrinPlugin::Launcher
