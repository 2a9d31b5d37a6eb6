/*
 * Checks the static platform services: where data is stored, language, device id, screen, quitting
 * and haptics on a Linux desktop. Settings are made through static calls and outlive the test that
 * made them, so the quit and haptics tests put theirs back at the end. Tests that need files work
 * in a temporary folder, and the haptics test reads its results from recorded log entries.
 */
#include <engine/platform/Application.h>
#include <engine/platform/DeviceId.h>
#include <engine/platform/Haptics.h>
#include <gtest/gtest.h>

#include <fstream>

#include "TempDataFolder.h"

using namespace engine;
using engine::testing::LogRecorder;
using engine::testing::TempDataFolder;

TEST(Application, TheDataFolderComesFromTheEnvironmentAndIsCreated) {
  TempDataFolder folder;
  // Neither of the two levels exists yet, so the parent has to be created too.
  auto wanted = folder.path() / "nested" / "data";
  ::setenv("GLORM_DATA_DIR", wanted.c_str(), 1);
  Application::SetPersistentDataPath("");  // forget the fixture's folder, read the variable again
  EXPECT_EQ(Application::persistentDataPath(), wanted.string());
  EXPECT_TRUE(std::filesystem::is_directory(wanted));

  ::unsetenv("GLORM_DATA_DIR");
  ::setenv("XDG_DATA_HOME", folder.path().c_str(), 1);
  // With the first variable gone, the XDG folder becomes the root and the application's id is
  // appended to it; GLORM_DATA_DIR was used exactly as given.
  Application::SetPersistentDataPath("");
  EXPECT_EQ(Application::persistentDataPath(), (folder.path() / "com.nerrin.glorm").string());
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "com.nerrin.glorm"));
  ::unsetenv("XDG_DATA_HOME");
}

// The part before the separator counts only if it is exactly two letters, and it is lowercased;
// everything else gives "en". So "FR" becomes "fr", but "fil_PH" gives "en" and not "fi".
TEST(Application, LanguageIsTheTwoLetterCodeOfTheLocale) {
  struct Case {
    const char* locale;
    const char* language;
  } cases[] = {
      {"de_DE.UTF-8", "de"}, {"pt-BR", "pt"}, {"FR", "fr"},     {"sr@latin", "sr"}, {"C", "en"},
      {"C.UTF-8", "en"},     {"POSIX", "en"}, {"", "en"},       {"fil_PH", "en"},   {"1x", "en"},
  };
  for (auto& c : cases) EXPECT_EQ(Application::LanguageFromLocale(c.locale), c.language) << c.locale;
  // The real locale depends on the machine, so only the length can be checked.
  EXPECT_EQ(Application::systemLanguage().size(), 2u);
}

TEST(Application, DeviceIdIsStableAndDoesNotRevealTheMachineId) {
  TempDataFolder folder;
  auto machineId = folder.path() / "machine-id";
  std::ofstream(machineId) << "3d1219c7c4c5404aaa1f6d2a48adfda4\n";
  std::string id = DeviceId::Derive(machineId.string(), folder.path().string(), "com.nerrin.glorm");
  EXPECT_TRUE(DeviceId::IsWellFormed(id)) << id;
  EXPECT_NE(id, "3d1219c7c4c5404aaa1f6d2a48adfda4");
  EXPECT_EQ(DeviceId::Derive(machineId.string(), folder.path().string(), "com.nerrin.glorm"), id);
  // The last argument goes into the id, so two applications on one machine get different ids.
  EXPECT_NE(DeviceId::Derive(machineId.string(), folder.path().string(), "another.game"), id);

  EXPECT_TRUE(DeviceId::IsWellFormed(Application::deviceUniqueIdentifier()));
  EXPECT_EQ(Application::deviceUniqueIdentifier(), Application::deviceUniqueIdentifier());
}

TEST(Application, WithoutAMachineIdARandomIdIsKeptInTheDataFolder) {
  TempDataFolder folder;
  auto missing = (folder.path() / "no-such-file").string();
  std::string first = DeviceId::Derive(missing, folder.path().string(), "k");
  EXPECT_TRUE(DeviceId::IsWellFormed(first));
  // The same id can come back only if the first call stored it in the folder.
  EXPECT_EQ(DeviceId::Derive(missing, folder.path().string(), "k"), first);

  TempDataFolder other;
  // A fresh folder with the same key gives another id, so the id doesn't follow from the key
  // alone.
  EXPECT_NE(DeviceId::Derive(missing, other.path().string(), "k"), first);
}

TEST(Application, ScreenDefaultsToAPortraitPhoneWithTheWholeScreenSafe) {
  EXPECT_EQ(Application::screenSize(), (Vector2Int{720, 1280}));
  EXPECT_EQ(Application::safeArea(), (Rect{0, 0, 720, 1280}));
  EXPECT_EQ(Application::orientation(), ScreenOrientation::Portrait);

  Application::SetScreenSize({1920, 1080});
  EXPECT_EQ(Application::safeArea(), (Rect{0, 0, 1920, 1080}));
  EXPECT_EQ(Application::orientation(), ScreenOrientation::LandscapeLeft);
  Application::SetSafeArea({0, 40, 1920, 1000});
  // Until now the safe area followed the screen size. Once set explicitly it is kept through a
  // resize, even though it is now wider than the screen.
  Application::SetScreenSize({720, 1280});
  EXPECT_EQ(Application::safeArea(), (Rect{0, 40, 1920, 1000}));
}

// Quit only records the request and returns, so the test can read the code back. ResetQuit clears
// both the flag and the code.
TEST(Application, QuitRecordsTheExitCodeForTheFrameLoop) {
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit(-1);
  EXPECT_TRUE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), -1);
  Application::ResetQuit();
  EXPECT_FALSE(Application::quitRequested());
  EXPECT_EQ(Application::exitCode(), 0);
  EXPECT_EQ(Application::platformName(), "LinuxPlayer");
  EXPECT_FALSE(Application::isMobilePlatform());
}

TEST(Haptics, DesktopLogsEachPulseOnlyWhileEnabled) {
  LogRecorder log;
  const int64_t pattern[] = {0, 50, 100, 50};
  Haptics::Vibrate();
  Haptics::VibratePattern(pattern, 1);
  Haptics::Cancel();
  Haptics::Feedback(HapticType::Selection);
  // One entry per call, in call order: index 1 is the pattern and index 3 the feedback. The assert
  // stops the test before it could index past a shorter list.
  ASSERT_EQ(log.entries.size(), 4u);
  EXPECT_EQ(log.entries[1].text, "Haptics: pattern [0, 50, 100, 50] repeat 1");
  EXPECT_EQ(log.entries[3].text, "Haptics: feedback Selection");
  for (auto& e : log.entries) EXPECT_TRUE(e.text.starts_with("Haptics: ")) << e.text;

  Haptics::SetEnabled(false);
  Haptics::Vibrate();
  Haptics::VibratePattern(pattern);
  Haptics::Feedback(HapticType::HeavyImpact);
  EXPECT_FALSE(Haptics::IsEnabled());
  // The count is still four, so the three calls made while disabled logged nothing.
  EXPECT_EQ(log.entries.size(), 4u);
  Haptics::SetEnabled(true);
}
