/*
 * Runs the static module version lookup against a text loader that reads from the fixture, so a
 * test decides what the resource holds and sees how often it was asked for. Changing the resource
 * between queries shows when a configuration is kept and when it is loaded again.
 */
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogRecorder.h"

using namespace NerrinPlugin::Launcher;
using launcher_test::LogRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

constexpr const char* Good =
    R"({"ads": {"version": "1.2.0", "requirements": {}}, "ads-applovin": {"version": "11.4", "requirements": {}}})";

// A resource store with one replaceable "moduleConfig" text that counts its loads.
class ModuleVersionsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The lambda captures this fixture, so TearDown has to take it out of the static lookup before
    // the fixture is destroyed.
    ModuleVersions::SetTextLoader([this](std::string_view name) -> std::optional<std::string> {
      // Counted before the name check, so a request under a wrong name would show up in the totals
      // too.
      ++loads;
      if (name != ModuleVersions::VERSION_CONFIG_NAME) return std::nullopt;
      return resource;
    });
  }
  void TearDown() override { ModuleVersions::SetTextLoader(nullptr); }

  // Left empty, it stands for a missing resource.
  std::optional<std::string> resource;
  int loads = 0;
  LogRecorder log;
};

}  // namespace

TEST_F(ModuleVersionsTest, LoadsOnFirstQueryAndKeepsTheConfiguration) {
  resource = Good;
  EXPECT_EQ(ModuleVersions::GetModuleVersion("ads-applovin"), "11.4");
  EXPECT_EQ(ModuleVersions::GetModuleVersion("xpromo"), "0.0.0");
  EXPECT_THAT(ModuleVersions::GetAvailableModules(), ElementsAre("ads", "ads-applovin"));
  // Three queries cost one load, and the unknown "xpromo" gets its 0.0.0 without a second try.
  EXPECT_EQ(loads, 1);
}

TEST_F(ModuleVersionsTest, WithoutAResourceEveryModuleIsMissingAndEveryQueryRetries) {
  EXPECT_EQ(ModuleVersions::GetModuleVersion("ads"), "0.0.0");
  EXPECT_THAT(ModuleVersions::GetAvailableModules(), IsEmpty());
  EXPECT_EQ(loads, 2);
  resource = Good;
  EXPECT_EQ(ModuleVersions::GetModuleVersion("ads"), "1.2.0");
}

TEST_F(ModuleVersionsTest, ARejectedConfigurationIsRetriedOnEveryQuery) {
  // The entry has a version but no requirements, which is enough to reject the text, so even the
  // version reads as 0.0.0.
  resource = R"({"ads": {"version": "1.2.0"}})";
  EXPECT_EQ(ModuleVersions::GetModuleVersion("ads"), "0.0.0");
  // This read does not load: the final count of 2 covers just the two GetModuleVersion() calls.
  EXPECT_FALSE(ModuleVersions::versionConfig());
  EXPECT_THAT(log.Errors(), ElementsAre("Module data parsing failed for key ads"));
  resource = Good;
  EXPECT_EQ(ModuleVersions::GetModuleVersion("ads"), "1.2.0");
  EXPECT_EQ(loads, 2);
}

TEST_F(ModuleVersionsTest, UpdateKeepsTheOldConfigurationWhenTheResourceIsGone) {
  resource = Good;
  ModuleVersions::UpdateVersionConfig();
  resource.reset();
  // Finds nothing, and must not discard what the first update loaded, or the next query would
  // answer 0.0.0.
  ModuleVersions::UpdateVersionConfig();
  EXPECT_EQ(ModuleVersions::GetModuleVersion("ads"), "1.2.0");
}
