/*
 * Runs the spots below its game object from start to restart. Init collects the spots, connects
 * their events, has the cache manager load its list and hands a request to TryPost, which posts it
 * or plays from the cache. An answer goes from Post to GetForProject; both ways lead to
 * SelectCreatives, which shares out the projects and calls a step that gives each chosen spot its
 * video source. _initialized lets Init run once per activation, so a restart means disabling and
 * then enabling the object.
 */
#include <NerrinPlugin/XPromo/XPromoManager.h>

#include "XPromoLog.h"

#include <NerrinPlugin/Analytics/AnalyticsManager.h>
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/XPromo/CacheManager.h>
#include <NerrinPlugin/XPromo/XPromoADObject.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/net/HttpClient.h>
#include <engine/platform/Application.h>
#include <engine/platform/PlayerPrefs.h>
#include <engine/platform/SystemUi.h>
#include <engine/services/Settings.h>
#include <engine/video/VideoClip.h>

#include <filesystem>

namespace NerrinPlugin::XPromo {
namespace {

using Logging::LogSeverity;
using detail::Report;
using detail::ReportMessage;

std::string Version() { return Launcher::ModuleVersions::GetModuleVersion(XPromoManager::MODULE_KEY); }

// The server reads the body as ASCII: anything else goes as '?'.
std::string Ascii(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) {
      out += static_cast<char>(c);
      ++i;
      continue;
    }
    out += '?';  // one mark per character, not per byte
    // The later bytes of a UTF-8 character have the form 10xxxxxx and are skipped: "né1" is 6E C3
    // A9 31 and becomes "n?1".
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return out;
}

}  // namespace

XPromoManager::XPromoManager() = default;
XPromoManager::~XPromoManager() = default;

void XPromoManager::Fields(engine::FieldVisitor& f) { f("cacheManager", _cacheManager); }

void XPromoManager::OnEnabled() {
  // The first enable comes while the module's template is still being built, before the spots
  // under it exist: the scene constructor's Init (or the first frame) starts it then.
  if (_enabledBefore) Init();
  _enabledBefore = true;
}

void XPromoManager::OnFirstFrame() { Init(); }

void XPromoManager::OnDisabled() {
  Unsubscribe();
  // An answer still awaited must not start videos on a disabled manager. Clearing _initialized
  // then lets the next OnEnabled run Init in full.
  StopRoutine(_post);
  _initialized = false;
}

void XPromoManager::Unsubscribe() { _links.clear(); }

void XPromoManager::OnApplicationPause(bool paused) {
  if (paused) return;
  // Back from a pause: start over, asking the server again when the catalogue is due.
  DisableXpromoObjects();
  // Both steps are needed: OnDisabled clears _initialized, and without that the Init in OnEnabled
  // would return at once.
  EnableXpromoObjects();
}

void XPromoManager::EnableXpromoObjects() { gameObject()->SetActive(true); }
void XPromoManager::DisableXpromoObjects() { gameObject()->SetActive(false); }

// A server given to SetServer wins over the settings. UPDATE_PATH begins with a slash, so those at
// the end of the base are cut: "host//" gives "host/api/advice/GetForHardware". A base of slashes
// alone counts as no server.
std::string XPromoManager::UpdateUrl() const {
  std::string base = _server.empty() ? engine::Settings::LoadDefault().GetString(SERVER_SETTING) : _server;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base.empty() ? std::string() : base + UPDATE_PATH;
}

void XPromoManager::Init() {
  if (_initialized) return;
  ReportMessage("XPromo loaded, version: " + Version());
  Unsubscribe();
  _objects.clear();
  for (XPromoADObject* spot : GetComponentsInChildren<XPromoADObject>(true)) {
    _objects.emplace_back(spot);
    _links.push_back(spot->OnNoInternet.Connect(this, &XPromoManager::ShowNoInternet));
    _links.push_back(spot->OnErrorLoading.Connect(this, &XPromoManager::TryRestoreState));
  }
  if (!_cacheManager) _cacheManager = GetComponentInChildren<CacheManager>();
  // Set before the check below, so that without a cache manager the later call from OnFirstFrame
  // does not report the error again.
  _initialized = true;
  if (!_cacheManager) {
    Report(LogSeverity::Error, "XPromo: no CacheManager under " + gameObject()->name() + "; the spots stay hidden");
    for (auto& spot : _objects)
      if (spot) spot->gameObject()->SetActive(false);
    return;
  }
  // Must come before TryPost, which reads the due date of the list loaded here.
  _cacheManager->FindCacheFile();
  HardwareBody body;
  body.startRevision = engine::PlayerPrefs::HasKey("Revision") ? engine::PlayerPrefs::GetInt("Revision") : 0;
  body.projectId = engine::Application::identifier();
  body.hardwareId = NewGuid();
  TryPost(UpdateUrl(), ObjectToJSON(body), [this](const Response& r) { GetForProject(r); });
}

// The callback runs only when a request is sent. If the cache is not due or no server is set, the
// cached list is played and the callback dropped.
void XPromoManager::TryPost(const std::string& request, const std::string& body, ResponseCallback callback) {
  if (!_cacheManager || !_cacheManager->TimeToUpdate()) {
    LaunchXpromoFromCache();
    return;
  }
  if (request.empty()) {
    Report(LogSeverity::Warning, std::string("XPromo: no server is set (setting \"") + SERVER_SETTING +
                                     "\"); showing the cached catalogue");
    LaunchXpromoFromCache();
    return;
  }
  ReportMessage("Load XPromo From Server");
  StopRoutine(_post);
  _post = StartRoutine(Post(request, body, std::move(callback)));
}

// Takes its arguments by value: the routine outlives the call in TryPost, which holds references
// that may be gone when it resumes. It calls back on failure too; GetForProject decides by the
// network flag and the body, not by the status code.
engine::Routine XPromoManager::Post(std::string url, std::string body, ResponseCallback callback) {
  const std::string address = url + "/";
  ReportMessage("<color=yellow>POST</color> request: " + address + ", body: " + body);
  engine::HttpRequest request = engine::HttpPost(address, Ascii(body), {{"Content-Type", "application/json"}});
  request.timeoutSeconds = _timeoutSeconds;
  // A larger answer ends the transfer as a network error: the catalogue is a few kilobytes.
  request.maxBodyBytes = MaxRecordBytes;
  ++_requests;
  auto op = engine::HttpClient::Main().Send(std::move(request));
  co_await engine::WaitUntil([op] { return op->isDone(); });
  ReportMessage("<color=yellow>POST</color> request ended, url: " + address +
                ", status: " + std::to_string(op->responseCode()) + ", response: " + op->body() +
                ", call id: " + op->GetResponseHeader("CallId").value_or(std::string()));
  if (callback) callback(Response{op->responseCode(), op->isNetworkError(), op->body()});
}

void XPromoManager::ReportFailure(const std::string& text) {
  if (auto* analytics = Analytics::AnalyticsManager::Existing()) analytics->RecordErrorEvent(text);
  Report(LogSeverity::Error, text);
}

// Falls back to the cached list after a network error, an answer that cannot be read, or a list
// with nothing left to show. Needs a cache manager, which TryPost has checked before sending.
void XPromoManager::GetForProject(const Response& response) {
  const std::string failure =
      "Response error while fetching <color=red>Video data</color> data: " + response.body + ", XPromoVersion: " + Version();
  if (response.isNetworkError) {
    ReportFailure(failure);
    LaunchXpromoFromCache();
    return;
  }
  std::string error;
  std::optional<ProjectsList> list = ReadProjectsList(response.body, &error);
  if (!list) {
    Report(LogSeverity::Warning, "XPromo: the server's answer is refused: " + error);
    ReportFailure(failure);
    LaunchXpromoFromCache();
    return;
  }
  // Where a video lives on the device is the cache's business, never the server's.
  for (Project& p : list->projects)
    for (Creative& c : p.creatives) {
      c.pathToVideo.clear();
      c.isResources = false;
    }
  std::vector<Project> found = SearchProject(list->projects);
  if (found.empty()) {
    const std::string text = "Response error while fetching <color=red>Video data</color>, data: " + response.body +
                             ", XPromoVersion: " + Version();
    if (auto* analytics = Analytics::AnalyticsManager::Existing()) analytics->RecordErrorEvent(text);
    Report(LogSeverity::Error, failure);
    LaunchXpromoFromCache();
    return;
  }
  // The videos stream from their addresses now; the cache downloads them for the next start.
  SelectCreatives(found, [](XPromoADObject& spot, const Project& project, const Creative& creative) {
    spot.LoadVideo(project, creative, creative.uri);
  });
  // SelectCreatives used up its own copy, so the whole list is still here to be stored. The cache
  // sets the next request date from the device's clock; the date in the answer is not used.
  _cacheManager->SaveAndCacheProjects(std::move(found));
}

void XPromoManager::LaunchXpromoFromCache() {
  ReportMessage("Launch XPromo From Cache");
  if (!_cacheManager) return;
  // A copy, since SearchProject removes creatives in place and the cache's own list must stay
  // whole for later saves and selections.
  std::vector<Project> projects = _cacheManager->currentCacheProjectList().projects;
  // A spot left without a project is hidden by the selection.
  SelectCreatives(SearchProject(projects), [this](XPromoADObject& spot, const Project& project, const Creative& creative) {
    PlayFromCache(spot, project, creative);
  });
}

void XPromoManager::PlayFromCache(XPromoADObject& spot, const Project& project, const Creative& creative) {
  if (creative.isResources) {
    std::string error;
    auto* clip = engine::Resources::LoadAt<engine::VideoClip>(std::string("resources/") + NAME + "/" + creative.pathToVideo,
                                                              &error);
    if (!clip) {
      Report(LogSeverity::Error, "XPromo: the built-in clip " + creative.pathToVideo + " is missing: " + error);
      spot.gameObject()->SetActive(false);
      return;
    }
    spot.LoadVideo(project, creative, clip);
    return;
  }
  std::error_code ec;
  // A video whose download is still running streams from its address, even if a file already
  // stands under its path.
  const bool inProgress = _cacheManager->CreativeIdsInProgress().count(creative.creativeId) > 0;
  if (creative.pathToVideo.empty() || !std::filesystem::is_regular_file(creative.pathToVideo, ec) || inProgress) {
    Report(LogSeverity::Warning, "Creative with id " + creative.creativeId + " hasn't loaded yet. Backing up to URI.");
    spot.LoadVideo(project, creative, creative.uri);
    return;
  }
  spot.LoadVideo(project, creative, creative.pathToVideo);
}

// Copies what can be shown, in the original order. Of three creatives, one withdrawn and one
// without an address, one remains; a project left with none is dropped. The address is required of
// built-in clips too, though they do not play from it.
std::vector<Project> XPromoManager::SearchProject(std::vector<Project>& projects) {
  std::vector<Project> kept;
  for (Project& p : projects) {
    if (p.isDeleted) continue;
    std::erase_if(p.creatives, [](const Creative& c) { return c.uri.empty() || c.isDeleted; });
    if (!p.creatives.empty()) kept.push_back(p);
  }
  return kept;
}

// Serves the spots in order and takes each chosen project off the list, so that no two spots show
// the same one: with three spots and two projects the third is hidden. The list is taken by value
// because it is used up here. Choosing marks nothing as shown; the spot does that itself in
// Impression.
void XPromoManager::SelectCreatives(std::vector<Project> projectList, const PlayStep& step) {
  for (auto& ref : _objects) {
    XPromoADObject* spot = ref.get();
    if (!spot) continue;
    CacheManager::Selection pick = CacheManager::RotationSelection(projectList);
    if (!pick.project) {
      Report(LogSeverity::Warning, "No projects available for XPromo display in object " + spot->gameObject()->name());
      spot->gameObject()->SetActive(false);
      continue;
    }
    // The pick points into projectList, and the erase below moves or destroys what it points to,
    // so project and creative are copied first.
    const Project project = *pick.project;
    const std::optional<Creative> creative = pick.creative ? std::optional<Creative>(*pick.creative) : std::nullopt;
    std::erase_if(projectList, [&](const Project& p) { return p.projectId == project.projectId; });
    if (!creative) {
      Report(LogSeverity::Warning, "No creatives in project " + project.projectId +
                                       " available for XPromo display in object " + spot->gameObject()->name());
      spot->gameObject()->SetActive(false);
      continue;
    }
    // LoadVideo does not set this name, so it must be in place before the step starts the video.
    spot->adsData().projectName = project.projectName;
    // Must precede the step: enabling a hidden spot runs OnEnabled, which clears it and connects
    // the player's events. The other way round, that would stop the video just loaded.
    spot->gameObject()->SetActive(true);
    step(*spot, project, *creative);
  }
}

// Falls back once. After UpdateFromBuiltInCache the built-in flag is set, so a built-in video that
// fails as well ends here instead of reloading the same list without end.
void XPromoManager::TryRestoreState() {
  if (!_cacheManager || _cacheManager->isBuiltinCache()) return;
  _cacheManager->UpdateFromBuiltInCache();
  LaunchXpromoFromCache();
}

// Answers a spot whose check request failed, be it with a network or an HTTP error.
void XPromoManager::ShowNoInternet() {
  engine::SystemUi::ShowAlert({"No Internet Connection",
                               "The link could not be opened because internet connection is unavailable.", "OK"});
}

void RestartScene::Fields(engine::FieldVisitor& f) { f("xpromoManager", _xpromoManager); }

void RestartScene::Restart() {
  if (XPromoManager* manager = _xpromoManager.get()) {
    manager->DisableXpromoObjects();
    manager->EnableXpromoObjects();
  }
}

}  // namespace NerrinPlugin::XPromo

using NerrinPlugin::XPromo::RestartScene;
using NerrinPlugin::XPromo::XPromoManager;
ENGINE_REGISTER_COMPONENT(XPromoManager)
ENGINE_REGISTER_COMPONENT(RestartScene)
ENGINE_REGISTER_METHOD(RestartScene, Restart)
