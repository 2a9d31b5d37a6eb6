#pragma once
// The cross-promotion catalogue kept on the device: the last server list in "CacheData.json",
// the promoted videos as "vid_<creativeId>.mp4" files beside it, the built-in catalogue that
// ships with the game as the floor, the time of the next server request, and the rotation
// between creatives by their "_shown" marks.
#include <NerrinPlugin/XPromo/XPromoRecords.h>
#include <engine/core/Component.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>

#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace NerrinPlugin::XPromo {

class CacheManager final : public engine::Component {
  ENGINE_TYPE(CacheManager)

 public:
  static constexpr const char* PREFERENCES_VERSION_KEY = "LatestVersion";
  static constexpr const char* FILE_NAME = "CacheData.json";
  /// The built-in catalogue, a text resource.
  static constexpr const char* BUILTIN_CATALOGUE = "XPromoCacheVideos/cachedProjects";
  /// How long a catalogue is good for before the server is asked again.
  static constexpr std::chrono::hours RENEWAL{72};

  /// Uses the cache file when the version that wrote it is not older than this one, else the
  /// built-in catalogue (a file that cannot be read counts as missing).
  void FindCacheFile();
  /// Switches to the built-in catalogue, due again in three days, and writes it to the file
  /// (unless the server gave a catalogue this run: that one stays for the next start).
  void UpdateFromBuiltInCache();
  /// The catalogue's next request time has come.
  bool TimeToUpdate() const;

  struct Selection {
    Project* project = nullptr;
    Creative* creative = nullptr;
  };
  /// The creative to show next out of `projectList`: among the unshown ones (all, when every
  /// one was shown, after clearing their marks) the highest priority, then the lowest ipm,
  /// then the later one. Both null for an empty list.
  static Selection RotationSelection(std::vector<Project>& projectList);

  /// Starts the background update from a new server list: removes videos of dropped
  /// creatives, downloads new and changed ones, and writes the new catalogue (used from the
  /// next start). A previous update still running is stopped.
  void SaveAndCacheProjects(std::vector<Project> projectsList);
  bool isUpdating() const { return _update.IsRunning(); }

  /// Debug buttons: make the next start ask the server, or not for ten years.
  void UpdateButton();
  void UpdateButtonToFuture();
  /// Writes `list` with the current catalogue's next request time.
  void UpdateCacheData(ProjectsList list);

  ProjectsList& currentCacheProjectList() { return _current; }
  const ProjectsList& currentCacheProjectList() const { return _current; }
  bool isBuiltinCache() const { return _isBuiltinCache; }
  const std::set<std::string>& CreativeIdsInProgress() const { return _creativeIdsInProgress; }

  /// The folder the file and the videos live in (the persistent data folder).
  static std::string Folder();
  static std::string CacheFilePath();
  /// The file a creative's video downloads to; nullopt when the id cannot name a file
  /// safely (empty, too long, or holding anything but letters, digits, '_' and '-').
  static std::optional<std::string> VideoPath(const std::string& creativeId);

  static int64_t ToLong(std::chrono::system_clock::time_point utc);
  static std::chrono::system_clock::time_point ToDateTime(int64_t fileTime);

 private:
  engine::Routine Update(std::shared_ptr<ProjectsList> next);
  engine::Routine DownloadVideo(std::shared_ptr<ProjectsList> owner, Creative* creative);
  void DeleteVideo(const Creative& creative) const;
  bool Write(const ProjectsList& list) const;
  static void SetWrittenVersion();

  ProjectsList _current;
  bool _isBuiltinCache = false;
  bool _serverCatalogueThisRun = false;
  std::set<std::string> _creativeIdsInProgress;
  engine::RoutineHandle _update;
};

}  // namespace NerrinPlugin::XPromo
