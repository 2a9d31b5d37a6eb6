#pragma once
// The cross-promotion module: on start it loads the catalogue on the device, asks the server
// for the current one when the catalogue is due, and hands one promoted game and one of its
// videos to each spot under it. Whatever fails falls back: server -> cache -> built-in cache;
// a spot with nothing to show is hidden.
#include <NerrinPlugin/Launcher/IInitializable.h>
#include <NerrinPlugin/XPromo/XPromoRecords.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace NerrinPlugin::XPromo {

class CacheManager;
class XPromoADObject;

struct Response {
  int64_t responseCode = 0;
  bool isNetworkError = false;
  std::string body;
};
using ResponseCallback = std::function<void(const Response&)>;

class XPromoManager final : public engine::Component, public Launcher::IInitializable {
  ENGINE_TYPE(XPromoManager)

 public:
  static constexpr int PRIORITY = 50;
  static constexpr const char* NAME = "XPromoCacheVideos";
  static constexpr const char* PATH = "NerrinPlugin/XPromo/Resources/XPromoCacheVideos";
  static constexpr const char* PATHASSETS = "Assets/NerrinPlugin/XPromo/Resources/XPromoCacheVideos/";
  static constexpr const char* MODULE_KEY = "xpromo";
  /// The advice endpoint's path under the server's base address (the setting "xpromo.server").
  static constexpr const char* UPDATE_PATH = "/api/advice/GetForHardware";
  static constexpr const char* SERVER_SETTING = "xpromo.server";
  /// Seconds the server may take to answer.
  static constexpr double REQUEST_TIMEOUT_SECONDS = 15.0;

  XPromoManager();
  ~XPromoManager() override;

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnFirstFrame() override;
  void OnDisabled() override;
  void OnApplicationPause(bool paused) override;

  int Priority() const override { return PRIORITY; }
  void Init() override;

  void EnableXpromoObjects();
  void DisableXpromoObjects();

  /// Asks the server when the cache is due, else launches from the cache.
  void TryPost(const std::string& request, const std::string& body, ResponseCallback callback);
  void GetForProject(const Response& response);
  void LaunchXpromoFromCache();
  using PlayStep = std::function<void(XPromoADObject&, const Project&, const Creative&)>;
  void SelectCreatives(std::vector<Project> projectList, const PlayStep& step);
  /// The projects that are not withdrawn and keep a creative with an address (their
  /// creatives are filtered in place).
  static std::vector<Project> SearchProject(std::vector<Project>& projects);
  void TryRestoreState();
  void ShowNoInternet();

  /// The base address from the settings + UPDATE_PATH; empty when no server is set.
  std::string UpdateUrl() const;
  /// The server's base address; tests and tools set it instead of the settings file.
  void SetServer(std::string baseAddress) { _server = std::move(baseAddress); }
  void SetRequestTimeout(double seconds) { _timeoutSeconds = seconds; }

  bool initialized() const { return _initialized; }
  const std::vector<engine::Ref<XPromoADObject>>& XPromoObjects() const { return _objects; }
  CacheManager* cacheManager() const { return _cacheManager.get(); }
  /// Requests sent this run (each with a new hardware id).
  int requestCount() const { return _requests; }

 private:
  engine::Routine Post(std::string url, std::string body, ResponseCallback callback);
  void PlayFromCache(XPromoADObject& spot, const Project& project, const Creative& creative);
  void ReportFailure(const std::string& text);
  void Unsubscribe();

  engine::Ref<CacheManager> _cacheManager;
  std::vector<engine::Ref<XPromoADObject>> _objects;
  std::vector<engine::Connection> _links;
  std::string _server;
  double _timeoutSeconds = REQUEST_TIMEOUT_SECONDS;
  bool _initialized = false;
  bool _enabledBefore = false;
  int _requests = 0;
  engine::RoutineHandle _post;
};

/// Bound to a button: restarts the cross-promotion manager as a return from a pause does.
class RestartScene final : public engine::Component {
  ENGINE_TYPE(RestartScene)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void Restart();

 private:
  engine::Ref<XPromoManager> _xpromoManager;
};

}  // namespace NerrinPlugin::XPromo
