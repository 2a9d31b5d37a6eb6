/*
 * Checks the text that the logging sources pass on for each severity and the line format with time
 * and severity name. The sources are added to plain objects and called directly, without a
 * LoggingManager in between. Console output is read back from the fixture's log, Crashlytics
 * output from the calls recorded by the crash reporter. The expected lines carry a fixed time, so
 * they depend on the fixture's clock standing still.
 */
#include <NerrinPlugin/Logging/ConsoleLoggingSource.h>
#include <NerrinPlugin/Logging/CrashlyticsLoggingSetup.h>
#include <NerrinPlugin/Logging/CrashlyticsLoggingSource.h>
#include <NerrinPlugin/Logging/LogLine.h>
#include <gmock/gmock.h>

#include "LoggingTestKit.h"

namespace logging_test {
namespace {

using NerrinPlugin::Logging::ConsoleLoggingSource;
using NerrinPlugin::Logging::CrashlyticsLoggingSource;
using NerrinPlugin::Logging::FormatLogLine;
using NerrinPlugin::Logging::FormatLogTime;
using ::testing::ElementsAre;

using SourcesTest = LoggingTest;

TEST_F(SourcesTest, ConsoleWritesErrorsAsWarningsAndFatalMessagesAsErrorsWithTheirPrefixes) {
  auto* console = engine::GameObject::Create("Console")->AddComponent<ConsoleLoggingSource>();
  console->Init();
  console->Log(LogSeverity::Message, "hello");
  console->Log(LogSeverity::Warning, "low on coins");
  console->Log(LogSeverity::Error, "no ad");
  console->Log(LogSeverity::Fatal, "broken save");
  // The first line comes from Init. Errors go out one level lower, as warnings, and Fatal as an
  // error, so the prefix is what still tells the original severity.
  EXPECT_THAT(fx.logLines(), ElementsAre("M: Console logging active", "M: hello", "W: low on coins", "W: ERROR: no ad",
                                         "E: FATAL ERROR: broken save"));
  try {
    console->Log(static_cast<LogSeverity>(7), "?");
    ADD_FAILURE() << "an unknown severity must throw";
  } catch (const std::out_of_range& e) {
    EXPECT_STREQ(e.what(), "severity");
  }
  int called = 0;
  console->SendLogs([&] { ++called; });
  // An empty callback must be accepted without being called, which is why the count stays at 1.
  console->SendLogs({});
  EXPECT_EQ(called, 1);
}

TEST_F(SourcesTest, LogLinesCarryTheInvariantLocalTimeTheSeverityNameAndTheMessage) {
  struct Case {
    engine::CalendarTime time;
    const char* text;
  };
  // The month comes first, fields are padded to two digits and hours run to 23. Milliseconds are
  // cut off, not rounded: 5 seconds and 999 ms still give 05.
  const Case cases[] = {
      {{2026, 1, 2, 3, 4, 5, 999}, "01/02/2026 03:04:05"},
      {{1999, 12, 31, 23, 59, 59, 0}, "12/31/1999 23:59:59"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatLogTime(c.time), c.text);
  EXPECT_EQ(FormatLogLine(LogSeverity::Warning, "text"), "12/18/2026 01:23:45: Warning - text");
  // An empty message keeps the separator and its trailing space.
  EXPECT_EQ(FormatLogLine(LogSeverity::Fatal, ""), "12/18/2026 01:23:45: Fatal - ");
}

TEST_F(SourcesTest, CrashlyticsTiesReportsToTheDeviceIdAndDropsMessagesBelowItsMinimalSeverity) {
  auto* source = engine::GameObject::Create("Crashlytics")->AddComponent<CrashlyticsLoggingSource>();
  source->SetMinimalSeverity(LogSeverity::Error);
  source->Init();
  ASSERT_NE(crash.Last("SetUserId"), nullptr);
  EXPECT_EQ(crash.Last("SetUserId")->args[0], "Nerrin_device1");
  EXPECT_FALSE(LinesWith("Crashlytics logging active").empty());

  // Drops the SetUserId call made by Init, so the list below holds only what Log caused.
  crash.ClearCalls();
  // With the minimum at Error, the first two calls are dropped and the last two pass, so the limit
  // itself is included.
  source->Log(LogSeverity::Message, "m");
  source->Log(LogSeverity::Warning, "w");
  source->Log(LogSeverity::Error, "e");
  source->Log(LogSeverity::Fatal, "f");
  std::vector<std::string> crumbs;
  for (const auto& call : crash.calls()) crumbs.push_back(call.operation + " " + call.args[0]);
  EXPECT_THAT(crumbs, ElementsAre("LogBreadcrumb 12/18/2026 01:23:45: Error - e",
                                  "LogBreadcrumb 12/18/2026 01:23:45: Fatal - f"));
}

TEST_F(SourcesTest, CrashlyticsIsCrashReadyOnlyWhileTheReporterHoldsNothingInMemory) {
  auto* source = engine::GameObject::Create("Crashlytics")->AddComponent<CrashlyticsLoggingSource>();
  EXPECT_TRUE(source->IsCrashReady());
  // The same source has to change its answer, so it must ask the reporter on each call and not
  // remember the first reply.
  crash.crashReady = false;
  EXPECT_FALSE(source->IsCrashReady());
}

TEST_F(SourcesTest, CrashlyticsSetupIsTextOnlyAndSaysSoWhenAskedToDisplay) {
  NerrinPlugin::Logging::CrashlyticsLoggingSetup setup("CrashlyticsSetup");
  EXPECT_TRUE(setup.TextOnly());
  EXPECT_TRUE(setup.IsCorrectSetup());
  EXPECT_EQ(setup.ProducerText(), "Enable Crashlytics in Firebase project");
  // Must not open anything: for a text-only setup the call ends in the error line checked below.
  setup.DisplaySetup();
  EXPECT_THAT(LinesWith("Trying to display"),
              ElementsAre("E: Trying to display setups for module CrashlyticsSetup, but this module is text only and "
                          "has no setup display."));
}

}  // namespace
}  // namespace logging_test
