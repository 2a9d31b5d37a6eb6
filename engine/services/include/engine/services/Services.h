#pragma once
// Where the game and the plugin find the outside services. Until something is installed each
// one is its in-memory test backend, so headless runs and tests never reach the network.
#include <engine/net/fwd.h>
#include <engine/services/fwd.h>

#include <memory>

namespace engine {

class Services {
 public:
  static CrashReporter& crashReporter();
  static CloudStorage& cloudStorage();
  static AttributionService& attribution();
  static AnalyticsService& analytics();
  static GameTelemetry& telemetry();
  static ProductAnalytics& productAnalytics();
  static RemoteConfig& remoteConfig();
  static StoreReview& storeReview();
  static AdMediation& adMediation();

  /// Puts `service` in the place of its kind and hands it back typed, for the test to script.
  template <class T>
  static T& Install(std::unique_ptr<T> service) {
    T& typed = *service;
    Put(std::move(service));
    return typed;
  }
  /// The desktop backends over `settings`, sending with `http`. Returns the test-ads backend
  /// so the window layer can give it a presenter and the screen.
  static TestAdMediation& InstallDesktop(const Settings& settings, HttpClient& http);
  /// Back to fresh test backends.
  static void Reset();
  /// Once per frame, after HttpClient::Poll; `dt` in seconds of real time.
  static void Update(double dt);

 private:
  static void Put(std::unique_ptr<CrashReporter> s);
  static void Put(std::unique_ptr<CloudStorage> s);
  static void Put(std::unique_ptr<AttributionService> s);
  static void Put(std::unique_ptr<AnalyticsService> s);
  static void Put(std::unique_ptr<GameTelemetry> s);
  static void Put(std::unique_ptr<ProductAnalytics> s);
  static void Put(std::unique_ptr<RemoteConfig> s);
  static void Put(std::unique_ptr<StoreReview> s);
  static void Put(std::unique_ptr<AdMediation> s);
};

}  // namespace engine
