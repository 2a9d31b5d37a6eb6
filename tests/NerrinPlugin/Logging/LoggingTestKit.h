#pragma once
// Shared pieces of the logging tests: a world with a fixed clock, device id and service
// backends; a recording logging source; and a reader of what reached the platform log.
#include <NerrinPlugin/Launcher/NerrinID.h>
#include <NerrinPlugin/Logging/ILoggingSource.h>
#include <NerrinPlugin/Logging/LoggingManager.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Application.h>
#include <engine/platform/Clock.h>
#include <engine/services/RecordingCrashReporter.h>
#include <engine/services/ScriptedCloudStorage.h>
#include <engine/services/Services.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "testkit/WorldFixture.h"

namespace logging_test {

using NerrinPlugin::Logging::ILoggingSource;
using NerrinPlugin::Logging::LoggingManager;
using NerrinPlugin::Logging::LogSeverity;

/// 12/18/2026 01:23:45 in the test's time zone (UTC, set for the whole binary).
engine::Clock::TimePoint FixedNow();
constexpr const char* FixedStamp = "12/18/2026 01:23:45";
constexpr const char* DeviceId = "device1";

/// Remembers what it was asked; the test says when it is crash-ready and when its
/// uploads finish.
class RecordingSource : public engine::Component, public ILoggingSource {
 public:
  bool IsCrashReady() const override { return crashReady; }
  void Init() override { ++inits; }
  void Log(LogSeverity severity, std::string_view message) override {
    if (throwOnLog) throw std::runtime_error("source failed");
    logged.emplace_back(severity, std::string(message));
  }
  void SendLogs(std::function<void()> callback) override {
    ++sends;
    if (finishSendAtOnce) {
      if (callback) callback();
    } else {
      pendingSends.push_back(std::move(callback));
    }
  }
  void FinishSends() {
    auto pending = std::move(pendingSends);
    pendingSends.clear();
    for (auto& c : pending)
      if (c) c();
  }

  bool crashReady = true;
  bool finishSendAtOnce = true;
  bool throwOnLog = false;
  int inits = 0;
  int sends = 0;
  std::vector<std::pair<LogSeverity, std::string>> logged;
  std::vector<std::function<void()>> pendingSends;
};

/// A world with the clock at FixedNow, NerrinID built from DeviceId, and fresh test
/// backends for the services; everything is put back afterwards.
class LoggingTest : public ::testing::Test {
 protected:
  explicit LoggingTest(bool repoContent = false);
  ~LoggingTest() override;

  struct Built {
    LoggingManager* manager;
    std::vector<RecordingSource*> sources;
  };
  /// A manager object "Logging" with one child per recording source, initialised.
  Built MakeManager(int recordingSources);
  /// Platform log lines ("E: text") that contain `part`.
  std::vector<std::string> LinesWith(std::string_view part) const;

  testkit::WorldFixture fx;
  engine::RecordingCrashReporter& crash;
  engine::ScriptedCloudStorage& storage;
};

}  // namespace logging_test
