/*
 * Follows the id from the device id it is built on, through the preference store that keeps it, to
 * the logger that hears of a new one. Each test starts from an empty folder, so an id stored by an
 * earlier test cannot be found. The device source and the logger use members of the fixture, so
 * TearDown detaches them before those members go away.
 */
#include <NerrinPlugin/Launcher/NerrinID.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "LogRecorder.h"

using namespace NerrinPlugin::Launcher;
using launcher_test::LogRecorder;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// A fresh preference store in a temporary folder, a settable device id and a
// recorder of what the id reports.
class NerrinIDTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time out of each other's folders.
    _folder = std::filesystem::temp_directory_path() / ("glorm-launcher-" + std::to_string(::getpid()));
    std::filesystem::remove_all(_folder);
    std::filesystem::create_directories(_folder);
    // Closed before the path changes, so that the store does not stay open on an earlier folder.
    engine::PlayerPrefs::Close();
    engine::Application::SetPersistentDataPath(_folder.string());
    NerrinID::SetDeviceIdSource([this] { return device; });
    NerrinID::SetLogger([this](std::string_view m) { reported.emplace_back(m); });
  }
  void TearDown() override {
    NerrinID::SetDeviceIdSource(nullptr);
    NerrinID::SetLogger(nullptr);
    engine::PlayerPrefs::Close();
    std::filesystem::remove_all(_folder);
  }

  std::string device = "a1b2";
  std::vector<std::string> reported;
  LogRecorder log;

 private:
  std::filesystem::path _folder;
};

}  // namespace

TEST_F(NerrinIDTest, IsMadeOnceFromTheDeviceIdAndOutlivesAChangeOfIt) {
  EXPECT_EQ(NerrinID::Value(), "Nerrin_a1b2");
  EXPECT_THAT(reported, ElementsAre("NerrinID generated: Nerrin_a1b2"));

  device = "ffff";
  engine::PlayerPrefs::Reload();  // a later launch reads what reached the disk
  // After the reload this value comes from disk, which proves that Value() saved the id and did
  // not just hold it in memory.
  EXPECT_EQ(engine::PlayerPrefs::GetString("NerrinID"), "Nerrin_a1b2");
  EXPECT_EQ(NerrinID::Value(), "Nerrin_a1b2");
  EXPECT_EQ(reported.size(), 1u);
}

TEST_F(NerrinIDTest, AnIdAlreadyStoredIsReturnedAsItIs) {
  engine::PlayerPrefs::SetString("NerrinID", "Nerrin_old");
  EXPECT_EQ(NerrinID::Value(), "Nerrin_old");
  EXPECT_THAT(reported, IsEmpty());
}

TEST_F(NerrinIDTest, WithoutADeviceIdNothingIsStoredSoALaterRunCanMakeARealOne) {
  device.clear();
  // An empty device id leaves the bare prefix. Storing that would fix it for good, since a stored
  // id is returned as it is.
  EXPECT_EQ(NerrinID::Value(), "Nerrin_");
  EXPECT_FALSE(engine::PlayerPrefs::HasKey("NerrinID"));
  EXPECT_EQ(log.Warnings().size(), 1u);
  device = "c3";
  // Works because the store is still empty: the id is built afresh from "c3".
  EXPECT_EQ(NerrinID::Value(), "Nerrin_c3");
}

TEST_F(NerrinIDTest, AKeyStoredAsAnotherTypeIsKeptAndTheIdServesOnlyThisRun) {
  engine::PlayerPrefs::SetInt("NerrinID", 7);
  // The integer under the key cannot serve as an id, so one is built from the device id and the
  // stored 7 stays.
  EXPECT_EQ(NerrinID::Value(), "Nerrin_a1b2");
  EXPECT_EQ(engine::PlayerPrefs::GetInt("NerrinID", -1), 7) << "present but unreadable is not absent";
  EXPECT_EQ(log.Warnings().size(), 1u);
  EXPECT_THAT(reported, IsEmpty());
}
