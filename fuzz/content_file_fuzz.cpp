// Feeds arbitrary text to the content loader as a scene, a template and a data asset
// file, with every component type of the game registered and the shipped content
// beside it (so files may name its templates and assets). A scene goes into a World
// with its callbacks, as the game loads one; a template or asset through Resources.
// Whatever loads must write to a file that loads again, and writing must be stable.
#include "FuzzKit.h"

#include <engine/core/Assets.h>
#include <engine/core/Resources.h>
#include <engine/core/Serialization.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* InputPath = "fuzz/input";
constexpr const char* EmptyScene = R"({"kind": "scene", "objects": []})";

engine::World& Setup() {
  setenv("ALSOFT_DRIVERS", "null", 0);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  // A content folder of our own that shows the shipped one's folders, so the input file
  // can sit beside them without touching the repository.
  fs::path content = fs::path(fuzzkit::Scratch()) / "content";
  fs::create_directories(content / "fuzz");
  for (const auto& e : fs::directory_iterator(GLORM_CONTENT_DIR))
    fs::create_symlink(e.path(), content / e.path().filename());
  engine::Application::SetContentPath(content.string());
  engine::Application::SetPersistentDataPath((fs::path(fuzzkit::Scratch()) / "data").string());
  // Never destroyed: the content cache it empties at its end is a static that may be
  // gone by then. The process ends with it.
  static engine::World* world = new engine::World();
  return *world;
}

// Dormant roots are freed the way a template frees its own.
void Drop(std::vector<engine::GameObject*>& roots) {
  for (engine::GameObject* r : roots) engine::Template own(r);
  roots.clear();
}

void RoundTripObjects(const std::string& text, bool asTemplate) {
  std::vector<engine::GameObject*> roots;
  std::string error;
  if (!engine::ParseObjects(text, "fuzz.json", asTemplate, roots, &error)) {
    fuzzkit::Check(roots.empty() && !error.empty(), "a refused file leaves nothing and says why");
    return;
  }
  const std::string written = asTemplate ? engine::WriteTemplate(roots[0]) : engine::WriteScene(roots);
  Drop(roots);
  fuzzkit::Check(engine::ParseObjects(written, "written.json", asTemplate, roots, &error), "a written file loads");
  const std::string again = asTemplate ? engine::WriteTemplate(roots[0]) : engine::WriteScene(roots);
  Drop(roots);
  fuzzkit::Check(again == written, "writing is stable");
}

void RoundTripAsset(const std::string& text) {
  engine::DataAsset* raw = nullptr;
  std::string error;
  if (!engine::ParseAsset(text, "fuzz.json", raw, &error)) {
    fuzzkit::Check(raw == nullptr && !error.empty(), "a refused asset leaves nothing and says why");
    return;
  }
  std::unique_ptr<engine::DataAsset> asset(raw);
  const std::string written = engine::WriteAsset(asset.get());
  fuzzkit::Check(engine::ParseAsset(written, "written.json", raw, &error), "a written asset loads");
  asset.reset(raw);
  fuzzkit::Check(engine::WriteAsset(asset.get()) == written, "writing is stable");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static engine::World& world = Setup();
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzzkit::LogTap log;

  std::string error;
  if (world.LoadSceneText("Fuzz", text, "scenes/Fuzz.json", &error)) {
    fuzzkit::Check(world.LoadSceneText("Empty", EmptyScene, "scenes/Empty.json", &error), "a scene unloads");
  } else {
    fuzzkit::Check(!error.empty(), "a refused scene says why");
  }

  fuzzkit::WriteScratch(std::string("content/") + InputPath + ".json", text);
  if (engine::Resources::LoadObject(InputPath, &error)) engine::Resources::Unload(InputPath);

  RoundTripObjects(text, false);
  RoundTripObjects(text, true);
  RoundTripAsset(text);
  return 0;
}
