/*
 * Builds the GameAnalytics set-up from the engine settings and checks that it is complete.
 * FromSettings fills one Android entry, which IsCorrectSetup later looks up again through Find.
 */
#include <NerrinPlugin/Analytics/GameAnalyticsSetup.h>

#include <engine/services/Settings.h>

namespace NerrinPlugin::Analytics {

const GameAnalyticsPlatformSettings* GameAnalyticsSdkSettings::Find(engine::RuntimePlatform platform) const {
  // The first entry wins if a platform is listed twice. The returned pointer refers into the
  // platforms container, so changing that container can invalidate it.
  for (const auto& entry : platforms)
    if (entry.platform == platform) return &entry;
  return nullptr;
}

GameAnalyticsSetup::GameAnalyticsSetup() : ModuleSetup("GameAnalyticsSetup") {}

GameAnalyticsSetup GameAnalyticsSetup::FromSettings(const engine::Settings& s) {
  GameAnalyticsSetup setup;
  GameAnalyticsPlatformSettings android;
  android.platform = engine::RuntimePlatform::Android;
  android.gameKey = s.GetString(GameKeySetting);
  android.secretKey = s.GetString(SecretKeySetting);
  android.selectedOrganization = s.GetString(OrganizationSetting);
  android.selectedStudio = s.GetString(StudioSetting);
  android.selectedGame = s.GetString(GameSetting);
  // The application version is the fallback for the build, so this setting can be left out.
  android.build = s.GetString(BuildSetting, engine::Application::version());
  setup.organizationName = android.selectedOrganization;
  setup.studioName = android.selectedStudio;
  setup.gameName = android.selectedGame;
  // The entry is moved only after its names were copied into the setup, since a moved-from string
  // has no dependable content.
  setup.settings.platforms.push_back(std::move(android));
  return setup;
}

bool GameAnalyticsSetup::IsCorrectSetup() const {
  const GameAnalyticsPlatformSettings* android = settings.Find(engine::RuntimePlatform::Android);
  // The null test comes first, so a setup without an Android entry is reported as incorrect
  // instead of being dereferenced.
  return android && !android->gameKey.empty() && !android->secretKey.empty() &&
         !android->selectedOrganization.empty() && !android->selectedStudio.empty() &&
         !android->selectedGame.empty() && !android->build.empty();
}

std::string GameAnalyticsSetup::ProducerText() const {
  return "Create Android and iOS projects for GameAnalytics, provide game keys and secret keys for both platforms, "
         "as well as organization, studio and game name.";
}

}  // namespace NerrinPlugin::Analytics
