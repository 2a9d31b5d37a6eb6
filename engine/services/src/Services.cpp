/*
 * Holds one implementation of each service and hands it out by reference. The registry starts with
 * recording and scripted services, so the accessors work before anything is installed.
 * InstallDesktop replaces them with desktop backends and filters the log, and Reset goes back to
 * the starting set. Update passes the frame time to the services that are current at that moment.
 * Replacing a service destroys the old one, so a reference from an accessor must not be kept
 * across Put, InstallDesktop or Reset.
 */
#include <engine/services/Services.h>

#include <engine/platform/Log.h>

#include <engine/services/DesktopAnalyticsService.h>
#include <engine/services/DesktopAttributionService.h>
#include <engine/services/DesktopCrashReporter.h>
#include <engine/services/DesktopGameTelemetry.h>
#include <engine/services/DesktopProductAnalytics.h>
#include <engine/services/DesktopStoreReview.h>
#include <engine/services/FileRemoteConfig.h>
#include <engine/services/HttpCloudStorage.h>
#include <engine/services/RecordingAnalyticsService.h>
#include <engine/services/RecordingAttributionService.h>
#include <engine/services/RecordingCrashReporter.h>
#include <engine/services/RecordingGameTelemetry.h>
#include <engine/services/RecordingProductAnalytics.h>
#include <engine/services/ScriptedAdMediation.h>
#include <engine/services/ScriptedCloudStorage.h>
#include <engine/services/ScriptedRemoteConfig.h>
#include <engine/services/ScriptedStoreReview.h>
#include <engine/services/Settings.h>
#include <engine/services/TestAdMediation.h>

namespace engine {
namespace {

// Sole owner of the services. Members are destroyed in reverse order, so the crash reporter goes
// last when the registry itself is destroyed.
struct Registry {
  std::unique_ptr<CrashReporter> crash;
  std::unique_ptr<CloudStorage> storage;
  std::unique_ptr<AttributionService> attribution;
  std::unique_ptr<AnalyticsService> analytics;
  std::unique_ptr<GameTelemetry> telemetry;
  std::unique_ptr<ProductAnalytics> product;
  std::unique_ptr<RemoteConfig> remoteConfig;
  std::unique_ptr<StoreReview> review;
  std::unique_ptr<AdMediation> ads;

  Registry() { Reset(); }
  // Each assignment builds the new service before it destroys the old one. No pointer is null once
  // this has finished, which the accessors and Update rely on.
  void Reset() {
    crash = std::make_unique<RecordingCrashReporter>();
    storage = std::make_unique<ScriptedCloudStorage>();
    attribution = std::make_unique<RecordingAttributionService>();
    analytics = std::make_unique<RecordingAnalyticsService>();
    telemetry = std::make_unique<RecordingGameTelemetry>();
    product = std::make_unique<RecordingProductAnalytics>();
    remoteConfig = std::make_unique<ScriptedRemoteConfig>();
    review = std::make_unique<ScriptedStoreReview>();
    ads = std::make_unique<ScriptedAdMediation>();
  }
};

Registry& R() {
  // Built on first use, so a service can be reached even from another file's static initializer.
  static Registry registry;
  return registry;
}

}  // namespace

CrashReporter& Services::crashReporter() { return *R().crash; }
CloudStorage& Services::cloudStorage() { return *R().storage; }
AttributionService& Services::attribution() { return *R().attribution; }
AnalyticsService& Services::analytics() { return *R().analytics; }
GameTelemetry& Services::telemetry() { return *R().telemetry; }
ProductAnalytics& Services::productAnalytics() { return *R().product; }
RemoteConfig& Services::remoteConfig() { return *R().remoteConfig; }
StoreReview& Services::storeReview() { return *R().review; }
AdMediation& Services::adMediation() { return *R().ads; }

// Takes ownership and destroys the previous service at once. The pointer must not be null, since
// the accessors and Update dereference it without a check; the same holds for the other overloads.
void Services::Put(std::unique_ptr<CrashReporter> s) { R().crash = std::move(s); }
void Services::Put(std::unique_ptr<CloudStorage> s) { R().storage = std::move(s); }
void Services::Put(std::unique_ptr<AttributionService> s) { R().attribution = std::move(s); }
void Services::Put(std::unique_ptr<AnalyticsService> s) { R().analytics = std::move(s); }
void Services::Put(std::unique_ptr<GameTelemetry> s) { R().telemetry = std::move(s); }
void Services::Put(std::unique_ptr<ProductAnalytics> s) { R().product = std::move(s); }
void Services::Put(std::unique_ptr<RemoteConfig> s) { R().remoteConfig = std::move(s); }
void Services::Put(std::unique_ptr<StoreReview> s) { R().review = std::move(s); }
void Services::Put(std::unique_ptr<AdMediation> s) { R().ads = std::move(s); }

TestAdMediation& Services::InstallDesktop(const Settings& settings, HttpClient& http) {
  // The outboxes scrub secrets from what they send; the console and the log files get the same.
  // Looked for without a copy, so an ordinary line costs a few searches and no allocation.
  Log::SetFilter([settings, secrets = settings.SecretValues()](std::string_view text, std::string& out) {
    // One hit is enough to stop the search, because RedactSecrets then replaces all known secrets
    // in the line. With no hit, out stays untouched.
    for (const std::string& secret : secrets)
      if (text.find(secret) != std::string_view::npos) {
        out = settings.RedactSecrets(text);
        return true;
      }
    return false;
  });
  // Installed after the filter is set, so lines the backends log while they are being built
  // already pass through it.
  Install(std::make_unique<DesktopCrashReporter>(settings, &http));
  Install(std::make_unique<HttpCloudStorage>(settings, http));
  Install(std::make_unique<DesktopAttributionService>(settings, &http));
  Install(std::make_unique<DesktopAnalyticsService>(settings, &http));
  Install(std::make_unique<DesktopGameTelemetry>(settings, &http));
  Install(std::make_unique<DesktopProductAnalytics>(settings, &http));
  Install(std::make_unique<FileRemoteConfig>(settings, &http));
  Install(std::make_unique<DesktopStoreReview>(settings));
  // The reference has the concrete type, so the caller can reach what AdMediation does not offer.
  // It is valid until the ad mediation is replaced.
  return Install(std::make_unique<TestAdMediation>(TestAdsConfig::FromSettings(settings)));
}

void Services::Reset() {
  R().Reset();
  // Cleared after the backends are gone, so anything they log while being destroyed is still
  // filtered.
  Log::SetFilter({});
}

void Services::Update(double dt) {
  Registry& r = R();
  // The pointers are collected before the first Update call, so no service may be replaced from
  // inside an Update: the array would still point to the destroyed one.
  Service* all[] = {r.crash.get(), r.storage.get(), r.attribution.get(), r.analytics.get(), r.telemetry.get(),
                    r.product.get(), r.remoteConfig.get(), r.review.get(), r.ads.get()};
  for (Service* s : all) s->Update(dt);
}

}  // namespace engine
