#pragma once
// The GameAnalytics module's set-up: the SDK's per-platform project keys and the
// organisation, studio and game they belong to. Keys are secrets, so they come from the
// settings file or the environment.
#include <NerrinPlugin/Launcher/ModuleSetup.h>
#include <engine/platform/Application.h>

#include <string>
#include <vector>

namespace engine {
class Settings;
}

namespace NerrinPlugin::Analytics {

/// One platform's entry in the SDK's own settings.
struct GameAnalyticsPlatformSettings {
  engine::RuntimePlatform platform = engine::RuntimePlatform::Android;
  std::string gameKey;
  std::string secretKey;
  std::string selectedOrganization;
  std::string selectedStudio;
  std::string selectedGame;
  std::string build;
};

/// The SDK's own settings: the platforms it is set up for.
struct GameAnalyticsSdkSettings {
  std::vector<GameAnalyticsPlatformSettings> platforms;
  /// The entry of `platform`, or null.
  const GameAnalyticsPlatformSettings* Find(engine::RuntimePlatform platform) const;
};

class GameAnalyticsSetup final : public Launcher::ModuleSetup {
 public:
  /// Settings keys: the desktop telemetry backend reads the same game and secret keys.
  static constexpr const char* GameKeySetting = "telemetry.gameKey";
  static constexpr const char* SecretKeySetting = "telemetry.secretKey";
  static constexpr const char* OrganizationSetting = "telemetry.organization";
  static constexpr const char* StudioSetting = "telemetry.studio";
  static constexpr const char* GameSetting = "telemetry.game";
  static constexpr const char* BuildSetting = "telemetry.build";

  GameAnalyticsSetup();
  /// An Android entry from the settings; the build defaults to the application's version.
  static GameAnalyticsSetup FromSettings(const engine::Settings& settings);

  bool TextOnly() const override { return false; }
  /// True only when the Android entry exists and none of its keys, names and build is empty.
  bool IsCorrectSetup() const override;
  std::string ProducerText() const override;

  GameAnalyticsSdkSettings settings;
  std::string organizationName;
  std::string studioName;
  std::string gameName;
};

}  // namespace NerrinPlugin::Analytics
