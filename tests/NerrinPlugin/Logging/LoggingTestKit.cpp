/*
 * Pins the process-wide state that the logging tests depend on: time zone, clock, device id,
 * services and quit request. The constructor puts it in place before a test builds any source, and
 * the destructor clears it so that nothing carries over to the next test.
 */
#include "LoggingTestKit.h"

#include <cstdlib>
#include <ctime>

namespace logging_test {
namespace {

// Log times are local: pin the zone so expected stamps are the same on every machine.
const bool g_utc = [] {
  ::setenv("TZ", "UTC", 1);
  ::tzset();
  // The value itself means nothing: it gives the constant an initialiser, which sets the zone as
  // the binary starts.
  return true;
}();

}  // namespace

// Has to name the same moment as FixedStamp, which the tests compare against.
engine::Clock::TimePoint FixedNow() { return engine::Clock::FromUtc({2026, 12, 18, 1, 23, 45, 0}); }

LoggingTest::LoggingTest(bool repoContent)
    : fx(repoContent),
      crash(engine::Services::Install(std::make_unique<engine::RecordingCrashReporter>())),
      storage(engine::Services::Install(std::make_unique<engine::ScriptedCloudStorage>())) {
  (void)g_utc;
  engine::Clock::SetOverride(FixedNow());
  NerrinPlugin::Launcher::NerrinID::SetDeviceIdSource([] { return std::string(DeviceId); });
}

LoggingTest::~LoggingTest() {
  // Runs while `fx` is still alive, since members are destroyed after this body. The references
  // `crash` and `storage` must not be used past this point.
  engine::Services::Reset();
  engine::Clock::SetOverride(std::nullopt);
  NerrinPlugin::Launcher::NerrinID::SetDeviceIdSource(nullptr);
  NerrinPlugin::Launcher::NerrinID::SetLogger(nullptr);
  engine::Application::ResetQuit();
}

LoggingTest::Built LoggingTest::MakeManager(int recordingSources) {
  Built built{};
  auto* go = engine::GameObject::Create("Logging");
  built.manager = go->AddComponent<LoggingManager>();
  for (int i = 0; i < recordingSources; ++i) {
    auto* child = engine::GameObject::Create("Source" + std::to_string(i), go->transform());
    built.sources.push_back(child->AddComponent<RecordingSource>());
  }
  // Called once all children exist, because the manager collects its sources here. With a count of
  // 0 it ends up with none.
  built.manager->Init();
  return built;
}

std::vector<std::string> LoggingTest::LinesWith(std::string_view part) const {
  std::vector<std::string> out;
  for (const std::string& line : fx.logLines())
    if (line.find(part) != std::string::npos) out.push_back(line);
  return out;
}

}  // namespace logging_test
