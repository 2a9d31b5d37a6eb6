/*
 * Checks that asking a setup for its display counts as an error when the setup is text only, and
 * not otherwise. The recorder is made before both calls, so its exact list also proves that the
 * first call reported nothing.
 */
#include <NerrinPlugin/Launcher/ModuleSetup.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogRecorder.h"

using namespace NerrinPlugin::Launcher;
using launcher_test::LogRecorder;
using ::testing::ElementsAre;

namespace {

// One type covers both kinds of setup, as the flag alone decides what TextOnly() answers.
struct FakeSetup : ModuleSetup {
  FakeSetup(std::string name, bool textOnly) : ModuleSetup(std::move(name)), textOnly(textOnly) {}
  bool TextOnly() const override { return textOnly; }
  bool IsCorrectSetup() const override { return true; }
  std::string ProducerText() const override { return ""; }
  bool textOnly;
};

}  // namespace

TEST(ModuleSetup, DisplayingATextOnlySetupIsReportedAsAnError) {
  LogRecorder log;
  FakeSetup("XPromoSetup", false).DisplaySetup();
  FakeSetup("CrashlyticsLoggingSetup", true).DisplaySetup();
  EXPECT_THAT(log.Errors(), ElementsAre("Trying to display setups for module CrashlyticsLoggingSetup, but this "
                                        "module is text only and has no setup display."));
}
