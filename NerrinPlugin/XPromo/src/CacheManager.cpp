#include <NerrinPlugin/XPromo/CacheManager.h>

#include "XPromoLog.h"

#include <engine/core/Assets.h>
#include <engine/core/Resources.h>
#include <engine/net/HttpClient.h>
#include <engine/platform/Application.h>
#include <engine/platform/AtomicFile.h>
#include <engine/platform/Clock.h>
#include <engine/platform/JsonLimits.h>
#include <engine/platform/PlayerPrefs.h>

#include <algorithm>
#include <filesystem>

namespace fs = std::filesystem;

namespace NerrinPlugin::XPromo {
namespace {

using Logging::LogSeverity;
using detail::Report;
using detail::ReportMessage;

constexpr size_t MaxCreativeIdLength = 64;

const Project* FindProject(const std::vector<Project>& list, const std::string& id) {
  for (const Project& p : list)
    if (p.projectId == id) return &p;
  return nullptr;
}

const Creative* FindCreative(const std::vector<Creative>& list, const std::string& id) {
  for (const Creative& c : list)
    if (c.creativeId == id) return &c;
  return nullptr;
}

bool Exists(const std::string& path) {
  std::error_code ec;
  return !path.empty() && fs::is_regular_file(path, ec);
}

std::string MarkKey(const Creative& c) { return c.creativeId + "_shown"; }

}  // namespace

std::string CacheManager::Folder() { return engine::Application::persistentDataPath(); }
std::string CacheManager::CacheFilePath() { return Folder() + "/" + FILE_NAME; }

std::optional<std::string> CacheManager::VideoPath(const std::string& creativeId) {
  // The id comes from the server and becomes part of a file name: only a plain name may.
  if (creativeId.empty() || creativeId.size() > MaxCreativeIdLength) return std::nullopt;
  for (char c : creativeId) {
    const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    if (!plain) return std::nullopt;
  }
  std::string path = Folder() + "/vid_" + creativeId + ".mp4";
  // Belt and braces: the name above cannot leave the folder, and this says so.
  std::error_code ec;
  const fs::path folder = fs::weakly_canonical(Folder(), ec), file = fs::weakly_canonical(path, ec);
  if (ec || file.parent_path() != folder) return std::nullopt;
  return path;
}

int64_t CacheManager::ToLong(std::chrono::system_clock::time_point utc) {
  return ToFileTime(std::chrono::duration_cast<std::chrono::seconds>(utc.time_since_epoch()).count());
}

std::chrono::system_clock::time_point CacheManager::ToDateTime(int64_t fileTime) {
  // File time 0 (1601) lies before what the clock's nanosecond count can hold: clamp.
  using Clock = std::chrono::system_clock;
  const auto limit = std::chrono::duration_cast<std::chrono::seconds>(Clock::duration::max()).count() - 1;
  const int64_t seconds = std::clamp<int64_t>(FromFileTime(fileTime), -limit, limit);
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(seconds)));
}

bool CacheManager::Write(const ProjectsList& list) const {
  if (engine::WriteFileAtomically(CacheFilePath(), ObjectToJSON(list))) return true;
  Report(LogSeverity::Warning, std::string("XPromo: cannot write ") + CacheFilePath());
  return false;
}

// Saved at once: the file and the version that wrote it must not be parted by a kill.
void CacheManager::SetWrittenVersion() {
  engine::PlayerPrefs::SetString(PREFERENCES_VERSION_KEY, engine::Application::version());
  engine::PlayerPrefs::Save();
}

void CacheManager::FindCacheFile() {
  const std::string written = engine::PlayerPrefs::GetString(PREFERENCES_VERSION_KEY, "0.0");
  // Ordinal comparison, character by character, as the version that wrote it did.
  if (Exists(CacheFilePath()) && written.compare(engine::Application::version()) >= 0) {
    ReportMessage("Loading XPromo cache from persistent data path");
    std::string text, error;
    if (!engine::ReadJsonFile(CacheFilePath(), engine::JsonLimits{.maxBytes = MaxRecordBytes}, text)) {
      error = "cannot be opened";
    } else if (auto list = ReadProjectsList(text, &error)) {
      _current = std::move(*list);
      _isBuiltinCache = false;
      return;
    }
    Report(LogSeverity::Warning, "XPromo: the cache file " + CacheFilePath() + " is unreadable (" + error +
                                     "); using the built-in catalogue");
  }
  UpdateFromBuiltInCache();
}

void CacheManager::UpdateFromBuiltInCache() {
  ReportMessage("Loading built-in XPromo cache");
  _current = {};
  std::string error;
  if (auto* text = engine::Resources::Load<engine::TextAsset>(BUILTIN_CATALOGUE)) {
    if (auto list = ReadProjectsList(text->text(), &error))
      _current = std::move(*list);
    else
      Report(LogSeverity::Error, std::string("XPromo: the built-in catalogue is damaged: ") + error);
  }
  _current.nextRequestDatetime = ToLong(engine::Clock::Now() + RENEWAL);
  _isBuiltinCache = true;
  // A catalogue the server gave this run (saved or being saved with its downloads) is kept
  // for the next start: a video that failed to stream now says nothing against it.
  if (_serverCatalogueThisRun) return;
  Write(_current);
  SetWrittenVersion();
}

bool CacheManager::TimeToUpdate() const { return _current.nextRequestDatetime <= ToLong(engine::Clock::Now()); }

CacheManager::Selection CacheManager::RotationSelection(std::vector<Project>& projectList) {
  std::vector<Selection> pairs;
  for (Project& p : projectList)
    for (Creative& c : p.creatives) pairs.push_back({&p, &c});
  if (pairs.empty()) return {};
  std::vector<Selection> unshown;
  for (const Selection& s : pairs)
    if (!engine::PlayerPrefs::HasKey(MarkKey(*s.creative))) unshown.push_back(s);
  if (unshown.empty()) {
    // Every candidate was shown: a new round starts with all of them.
    for (const Selection& s : pairs) engine::PlayerPrefs::DeleteKey(MarkKey(*s.creative));
    unshown = pairs;
  }
  Selection best = unshown.front();
  for (size_t i = 1; i < unshown.size(); ++i) {
    const Creative& c = *unshown[i].creative;
    if (c.priority > best.creative->priority || (c.priority == best.creative->priority && c.ipm <= best.creative->ipm))
      best = unshown[i];
  }
  return best;
}

void CacheManager::SaveAndCacheProjects(std::vector<Project> projectsList) {
  auto next = std::make_shared<ProjectsList>();
  next->nextRequestDatetime = ToLong(engine::Clock::Now() + RENEWAL);
  next->projects = std::move(projectsList);
  StopRoutine(_update);
  _serverCatalogueThisRun = true;
  _update = StartRoutine(Update(std::move(next)));
}

void CacheManager::DeleteVideo(const Creative& creative) const {
  if (creative.isResources || !Exists(creative.pathToVideo)) return;
  // Only a video this cache downloaded is ever deleted, whatever the file says.
  const auto ours = VideoPath(creative.creativeId);
  std::error_code ec;
  if (!ours || fs::weakly_canonical(*ours, ec) != fs::weakly_canonical(creative.pathToVideo, ec)) {
    Report(LogSeverity::Warning, "XPromo: not deleting " + creative.pathToVideo + ", which is not a cached video");
    return;
  }
  fs::remove(creative.pathToVideo, ec);
}

engine::Routine CacheManager::Update(std::shared_ptr<ProjectsList> next) {
  // The records are read and changed on the main thread only, one project per frame.
  const std::vector<Project> old = _current.projects;
  // Games dropped.
  for (const Project& p : old) {
    if (FindProject(next->projects, p.projectId)) continue;
    for (const Creative& c : p.creatives) DeleteVideo(c);
    co_await engine::NextFrame();
  }
  // New games.
  for (Project& p : next->projects) {
    if (FindProject(old, p.projectId)) continue;
    for (Creative& c : p.creatives)
      if (!c.uri.empty()) StartRoutine(DownloadVideo(next, &c));
    co_await engine::NextFrame();
  }
  // Games in both.
  for (const Project& oldProject : old) {
    auto it = std::find_if(next->projects.begin(), next->projects.end(),
                           [&](const Project& p) { return p.projectId == oldProject.projectId; });
    if (it == next->projects.end()) continue;
    Project& fresh = *it;
    for (const Creative& c : oldProject.creatives)
      if (!FindCreative(fresh.creatives, c.creativeId)) DeleteVideo(c);
    co_await engine::NextFrame();
    for (Creative& c : fresh.creatives)
      if (!c.uri.empty() && !FindCreative(oldProject.creatives, c.creativeId)) StartRoutine(DownloadVideo(next, &c));
    co_await engine::NextFrame();
    for (Creative& c : fresh.creatives) {
      if (c.uri.empty()) continue;
      const Creative* before = FindCreative(oldProject.creatives, c.creativeId);
      if (!before) continue;
      if (before->uri == c.uri) {
        c.pathToVideo = before->pathToVideo;
        c.isResources = before->isResources;
      } else {
        DeleteVideo(*before);
        StartRoutine(DownloadVideo(next, &c));
      }
    }
    co_await engine::NextFrame();
  }
  Write(*next);
  SetWrittenVersion();
}

engine::Routine CacheManager::DownloadVideo(std::shared_ptr<ProjectsList> owner, Creative* creative) {
  const std::string id = creative->creativeId;
  const auto path = VideoPath(id);
  if (!path) {
    Report(LogSeverity::Warning, "XPromo: creative id \"" + id.substr(0, MaxCreativeIdLength) +
                                     (id.size() > MaxCreativeIdLength ? "...\"" : "\"") +
                                     " cannot name a file; its video streams from its address instead");
    co_return;
  }
  // The engine writes to a temporary file and renames it only after a 2xx answer, so a failed
  // download never leaves a partial file under this name.
  auto op = engine::HttpClient::Main().Download(creative->uri, *path);
  _creativeIdsInProgress.insert(id);
  creative->pathToVideo = *path;
  creative->isResources = false;
  co_await engine::WaitUntil([op] { return op->isDone(); });
  _creativeIdsInProgress.erase(id);
  (void)owner;  // keeps the catalogue that `creative` lives in alive until here
}

void CacheManager::UpdateButton() {
  _current.nextRequestDatetime = 0;
  UpdateCacheData(_current);
}

void CacheManager::UpdateButtonToFuture() {
  _current.nextRequestDatetime = ToLong(engine::Clock::Now() + std::chrono::hours(24 * 3652));
  UpdateCacheData(_current);
}

void CacheManager::UpdateCacheData(ProjectsList list) {
  list.nextRequestDatetime = _current.nextRequestDatetime;
  Write(list);
}

}  // namespace NerrinPlugin::XPromo

using NerrinPlugin::XPromo::CacheManager;
ENGINE_REGISTER_COMPONENT(CacheManager)
ENGINE_REGISTER_METHOD(CacheManager, UpdateButton)
ENGINE_REGISTER_METHOD(CacheManager, UpdateButtonToFuture)
