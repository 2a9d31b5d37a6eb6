#pragma once
// Reloading the active scene from disk after content files were edited: the assets whose
// files changed since the last snapshot are dropped from the resource cache first, so the
// scene and every template it instantiates from then on read the new files.
#include <cstddef>
#include <map>
#include <string>
#include <vector>

namespace engine {

class World;

class SceneReloader {
 public:
  /// Remembers the text of every file under the content folder as it is now.
  void Snapshot();
  /// Content paths ("templates/Road/Straight") of files changed, added or removed since the
  /// snapshot, and of every content file that names one of them, directly or through others
  /// (a cached asset holding a dropped one would point at freed memory).
  std::vector<std::string> ChangedAssets() const;

  /// Empties the active scene, drops the changed assets, loads the scene's file again and
  /// takes a new snapshot. Assets held through the editor fields of objects in the persistent
  /// scene (and everything those name) stay loaded, with a warning: those objects outlive the
  /// reload. Call between frames or from a frame-start hook, never from a component callback.
  /// False when the file does not load; the error is logged and the scene stays empty.
  bool ReloadNow(World& world, std::string* error = nullptr);

  /// What the last ReloadNow dropped, and what it had to keep although it changed.
  const std::vector<std::string>& unloaded() const { return _unloaded; }
  const std::vector<std::string>& kept() const { return _kept; }

 private:
  std::map<std::string, size_t> _files;  // content-relative file name -> hash of its text
  bool _snapshotTaken = false;
  std::vector<std::string> _unloaded;
  std::vector<std::string> _kept;
};

}  // namespace engine
