/*
 * Runs every content writer in dependency order against one ContentWriter and returns the files it
 * collected. GenerateAll first redirects the engine's content path to the output folder and starts
 * listening to the engine log, then builds everything inside a World of its own. The two guard
 * classes undo both changes on any exit, including a writer that throws. A logged warning or error
 * doesn't stop the run at once; it surfaces as an exception after the World is gone.
 */
#include <contentgen/Generate.h>

#include "Animators.h"
#include "ArenaHud.h"
#include "Arenas.h"
#include "Catalogues.h"
#include "Crowds.h"
#include "Props.h"
#include "RateUs.h"
#include "Roadside.h"
#include "Fight.h"
#include "ContentWriter.h"
#include "Feedback.h"
#include "Fighters.h"
#include "Giants.h"
#include "Hud.h"
#include "Hats.h"
#include "UpgradeWidgets.h"
#include "Roads.h"
#include "Scenes.h"
#include "SetPieces.h"
#include "Styles.h"

#include <engine/core/Resources.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace contentgen {
namespace {

/// What the engine logs while the content is built is a content mistake.
class LogGuard {
 public:
  LogGuard() {
    _id = engine::Log::AddListener([this](std::string_view msg, std::string_view, engine::LogType type) {
      if (type != engine::LogType::Message && _first.empty()) _first = std::string(msg);
    });
  }
  ~LogGuard() { engine::Log::RemoveListener(_id); }
  // Must be called explicitly: the destructor only unsubscribes, because throwing there during
  // unwinding would end the process.
  void Check() const {
    if (!_first.empty()) throw std::runtime_error("content logged a problem: " + _first);
  }

 private:
  uint64_t _id = 0;
  std::string _first;
};

/// Points the content folder at the output while the files are built (they refer to each
/// other by content path), and back afterwards.
class ContentFolder {
 public:
  explicit ContentFolder(const std::string& dir) : _previous(engine::Application::contentPath()) {
    engine::Application::SetContentPath(dir);
  }
  ~ContentFolder() {
    // Unload while the path still names the output folder, so nothing cached from it survives into
    // the caller's content path.
    engine::Resources::UnloadAll();
    engine::Application::SetContentPath(_previous);
  }

 private:
  std::string _previous;
};

}  // namespace

const std::vector<std::string>& OwnedFolders() {
  static const std::vector<std::string> folders = {"animators", "assets", "templates/Roads", "templates/Glorms",
                                                   "templates/Bosses", "templates/Props", "templates/Effects", "templates/Crowds",
                                                   "templates/Hats", "templates/Arena", "navmesh",
                                                   "templates/Environment", "textures", "templates/Shop"};
  return folders;
}

std::vector<GeneratedFile> GenerateAll(const std::string& contentDir) {
  if (engine::World::Current()) throw std::runtime_error("contentgen: needs its own World; one is running");
  // Declared before the log guard, so it is destroyed after it: the listener is gone by the time
  // resources unload.
  ContentFolder folder(contentDir);
  LogGuard log;
  std::vector<GeneratedFile> files;
  {
    // The inner block destroys the World before log.Check(), so a problem logged during its
    // teardown still fails the run.
    engine::World world;
    ContentWriter out(contentDir);
    // Each file may refer only to files written before it.
    WriteAnimators(out);
    WriteCameraRigAnimator(out);
    WriteUnlockMenuAnimator(out);
    WriteEffectTemplates(out);
    WriteHudAnimators(out);
    WriteArenaHudAnimators(out);
    WriteRateUsAnimator(out);
    WriteFighters(out);
    WriteHats(out);
    WriteStyles(out);
    WritePropEffects(out);
    WriteRoadsideTemplates(out);
    WriteGiantAnimator(out);
    WriteSetPieceAssets(out);
    WriteRoads(out);
    WriteCrowds(out);
    WriteArenaContent(out);
    WriteCatalogues(out);
    WriteScenes(out);
    files = out.TakeFiles();
  }
  log.Check();
  return files;
}

}  // namespace contentgen
