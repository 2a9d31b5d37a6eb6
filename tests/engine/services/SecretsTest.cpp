/*
 * Plants known secrets in Settings, installs the desktop services and searches the platform log
 * and the outbox files for them. The first test pushes the secrets through keys, free text and
 * endpoint URLs while every delivery fails, because error messages are a likely place for a leak.
 * The second shows that log filtering lasts from InstallDesktop until Services::Reset, and that
 * ill-formed UTF-8 is replaced instead of throwing. Services is global state, so both tests reset
 * it before the HttpClient it uses is destroyed.
 */
#include "../net/TestHttpServer.h"
#include "ServiceTestKit.h"

#include <engine/net/HttpClient.h>
#include <engine/services/AnalyticsService.h>
#include <engine/services/AttributionService.h>
#include <engine/services/CloudStorage.h>
#include <engine/services/CrashReporter.h>
#include <engine/services/GameTelemetry.h>
#include <engine/services/ProductAnalytics.h>
#include <engine/services/Services.h>
#include <engine/services/Settings.h>
#include <engine/services/TestAdMediation.h>

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

TEST(SecretsTest, NoSecretReachesTheLogOrTheOutboxes) {
  test::ScratchFolder folder;
  test::RefusingPort down;
  const std::vector<std::pair<std::string, std::string>> secrets = {
      {"ads.sdkKey", "SDKKEY-123456"},
      {"attribution.devKey", "DEVKEY-abcdef"},
      {"product.apiKey", "0123456789abcdef0123456789abcdef"},
      {"storage.token", "TOKEN-xyz-789"},
      {"telemetry.secretKey", "GASECRET-42"},
  };
  Settings s(folder.str());
  for (const auto& [k, v] : secrets) s.Set(k, v);
  // The query string carries the ads key, so a failure message that quotes its URL would leak it
  // unless the text is scrubbed.
  for (const char* service : {"crash", "attribution", "product", "telemetry", "analytics"})
    s.Set(std::string(service) + ".endpoint", down.Url("/events?key=SDKKEY-123456"));
  s.Set("storage.bucket", down.Url("/bucket"));
  test::WriteFile(folder / "log.txt", "line");

  test::LogCapture log;
  HttpClient http;
  // Declared after `http` on purpose: locals are destroyed in reverse order, so Reset runs while
  // the client is still alive.
  struct ResetOnExit {
    ~ResetOnExit() { Services::Reset(); }  // the desktop backends point at `http`
  } resetOnExit;
  TestAdMediation& ads = Services::InstallDesktop(s, http);

  auto& attribution = Services::attribution();
  attribution.SetDebug(true);
  attribution.Init(s.GetString("attribution.devKey"), "com.example", true);
  // From here on secrets also travel inside ordinary sentences, where only a search for their
  // values can find them, not a check of the key name.
  attribution.DebugLog("init", "dev key is DEVKEY-abcdef");
  attribution.Start();
  attribution.SendEvent("purchase", {{"amount", int64_t{1}}});
  Services::productAnalytics().SetLogging(true);
  Services::productAnalytics().Init(s.GetString("product.apiKey"));
  Services::productAnalytics().LogEvent("game_start");
  Services::telemetry().Initialize();
  Services::telemetry().AddErrorEvent(TelemetryErrorSeverity::Error, "auth failed for GASECRET-42");
  Services::crashReporter().LogBreadcrumb("calling with TOKEN-xyz-789");
  Services::crashReporter().RecordException("bad key SDKKEY-123456", "at SDKKEY-123456");
  Services::analytics().LogEvent("level_start");
  ads.SetSdkKey(s.GetString("ads.sdkKey"));
  ads.InitializeSdk();
  bool uploaded = false;
  // The bucket is on the refusing port as well, so `uploaded` means that the callback ran, not
  // that the file arrived.
  Services::cloudStorage().PutFile((folder / "log.txt").string(), "logs/a.txt", [&](const UploadResult&) { uploaded = true; });

  // Each matching line adds 1. The wait below needs five, one for each service given an endpoint
  // above.
  auto failures = [&] {
    size_t n = 0;
    for (const auto& l : log.lines()) n += l.find("not delivered") != std::string::npos;
    return n;
  };
  EXPECT_TRUE(test::PollUntil(http, [&] { return failures() >= 5 && uploaded; }, [] { Services::Update(0.016); }));

  // Without this check the searches below would also pass if nothing had been logged at all.
  EXPECT_TRUE(log.Contains("[redacted]"));
  std::string outboxes;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "outbox")) outboxes += test::ReadFile(entry.path());
  for (const auto& [key, secret] : secrets) {
    SCOPED_TRACE(key);
    EXPECT_FALSE(log.Contains(secret)) << log.all();
    EXPECT_EQ(outboxes.find(secret), std::string::npos);
  }
}

TEST(SecretsTest, OnceInstalledTheServicesBlankSecretsInThePlatformLogAndBadBytesNeverThrow) {
  test::ScratchFolder folder;
  Settings s(folder.str());
  s.Set("ads.sdkKey", "SDKKEY-123456");
  HttpClient http;
  test::LogCapture log;
  {
    struct ResetOnExit {
      ~ResetOnExit() { Services::Reset(); }
    } resetOnExit;
    Services::InstallDesktop(s, http);
    Log::Warning("retrying with SDKKEY-123456");
    EXPECT_TRUE(log.Contains("retrying with [redacted]"));
    EXPECT_FALSE(log.Contains("SDKKEY-123456"));

    // A breadcrumb is a JSON record: ill-formed UTF-8 used to throw out of its writer.
    EXPECT_NO_THROW(Services::crashReporter().LogBreadcrumb("name \xC3( \xFF end"));
    // These three bytes encode a surrogate, which UTF-8 forbids; each byte becomes its own U+FFFD,
    // written EF BF BD.
    EXPECT_NO_THROW(Log::Error("bad bytes \xED\xA0\x80 here"));
    EXPECT_TRUE(log.Contains("bad bytes \xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD here"));
  }
  Log::Message("after reset SDKKEY-123456");
  EXPECT_TRUE(log.Contains("after reset SDKKEY-123456")) << "the filter leaves with the services";
  std::string crash = test::ReadFile(folder / "outbox" / "crash.jsonl");
  // C3 opens a two-byte sequence that "(" cannot continue, so only C3 is replaced and the
  // parenthesis stays; FF is never valid in UTF-8.
  EXPECT_NE(crash.find("name \xEF\xBF\xBD( \xEF\xBF\xBD end"), std::string::npos) << crash;
}

}  // namespace
}  // namespace engine
