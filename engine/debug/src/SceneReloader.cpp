/*
 * Reloads the active scene together with the content that changed on disk since the last snapshot.
 * A snapshot maps each content file to a hash of its bytes; comparing it with a fresh scan gives
 * the changed paths, widened by the .json files that name them. A reload swaps the scene for an
 * empty one, unloads the changed assets, takes a new snapshot and loads the scene again by name.
 * Assets the persistent scene depends on stay loaded, and their hashes from the previous snapshot
 * are put back.
 */
#include <engine/debug/SceneReloader.h>

#include <engine/core/Assets.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

// Keys are paths relative to the content root with forward slashes. The error_code overloads make
// a root that cannot be opened give an empty map instead of an exception.
std::map<std::string, size_t> ReadContentFiles() {
  std::map<std::string, size_t> out;
  std::error_code ec;
  fs::path root = Application::contentPath();
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    std::ifstream in(it->path(), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // Hashes the bytes rather than comparing file times, so saving a file without changing it does
    // not count as a change.
    out[fs::relative(it->path(), root, ec).generic_string()] = std::hash<std::string>{}(text.str());
  }
  return out;
}

// The cache key of a content file: loaders name .json and .txt files without the extension.
std::string ContentPathOf(const std::string& file) {
  fs::path p(file);
  if (p.extension() == ".json" || p.extension() == ".txt") return p.replace_extension().generic_string();
  return file;
}

// A plain text search, not a JSON parse. The quotes force a whole-string match: "props/crate" is
// not found in a text that only holds "props/crate_big".
bool Names(const std::string& text, const std::string& contentPath) {
  return text.find("\"" + contentPath + "\"") != std::string::npos;
}

// Content paths named by the texts of `paths`' files, and those files' own names, repeatedly.
std::set<std::string> WithEverythingNamedBy(std::set<std::string> paths, const std::map<std::string, size_t>& files) {
  std::vector<std::string> todo(paths.begin(), paths.end());
  while (!todo.empty()) {
    std::string p = todo.back();
    todo.pop_back();
    std::string text;
    // A path without a readable .json file, such as a texture, names nothing further and stays in
    // the set.
    if (!Resources::ReadText(p + ".json", text)) continue;
    for (auto& [file, hash] : files) {
      std::string other = ContentPathOf(file);
      if (!paths.count(other) && Names(text, other)) {
        // Inserted before it is queued, so each path is read at most once and files that name each
        // other cannot loop forever.
        paths.insert(other);
        todo.push_back(other);
      }
    }
  }
  return paths;
}

// The asset paths in the editor fields of a hierarchy.
class AssetPathCollector final : public FieldVisitor {
 public:
  explicit AssetPathCollector(std::set<std::string>& out) : _out(out) {}
  void Value(const char*, bool&) override {}
  void Value(const char*, long long&) override {}
  void Value(const char*, double&) override {}
  void Value(const char*, std::string&) override {}
  void Floats(const char*, float*, int, bool) override {}
  void Reference(const char*, RefSlot) override {}
  void Asset(const char*, AssetRefBase& asset) override {
    if (!asset.empty()) _out.insert(asset.path());
  }
  bool BeginStruct(const char*) override { return true; }
  void EndStruct() override {}
  size_t BeginArray(const char*, size_t currentSize) override { return currentSize; }
  void EndArray() override {}

  // Visits the object's components, then its children depth first. Active flags are not checked,
  // because inactive objects hold assets too.
  void Collect(GameObject* go) {
    for (size_t i = 0; i < go->componentCount(); ++i) go->componentAt(i)->Fields(*this);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) Collect(t->GetChild(i)->gameObject());
  }

 private:
  std::set<std::string>& _out;
};

constexpr const char* kEmptyScene = R"({"kind": "scene", "objects": []})";

}  // namespace

void SceneReloader::Snapshot() {
  _files = ReadContentFiles();
  _snapshotTaken = true;
}

// Returns new, edited and deleted files as content paths, plus what depends on them. The set
// removes duplicates and puts the result in sorted order.
std::vector<std::string> SceneReloader::ChangedAssets() const {
  auto now = ReadContentFiles();
  std::set<std::string> changed;
  for (auto& [file, hash] : now) {
    auto it = _files.find(file);
    if (it == _files.end() || it->second != hash) changed.insert(ContentPathOf(file));
  }
  for (auto& [file, hash] : _files)
    if (!now.count(file)) changed.insert(ContentPathOf(file));
  // Grow by dependants until nothing new turns up: a file naming a changed path changes too.
  std::set<std::string> all = changed;
  // Say c.png changed, b.json names "c.png" and a.json names "b". The first pass tests a too early
  // and adds only b, the second adds a, and the third adds nothing and ends the loop.
  for (bool grew = true; grew;) {
    grew = false;
    for (auto& [file, hash] : now) {
      std::string path = ContentPathOf(file);
      if (all.count(path) || fs::path(file).extension() != ".json") continue;
      std::string text;
      if (!Resources::ReadText(file, text)) continue;
      for (const std::string& c : all)
        if (Names(text, c)) {
          all.insert(path);
          grew = true;
          break;
        }
    }
  }
  return {all.begin(), all.end()};
}

bool SceneReloader::ReloadNow(World& world, std::string* error) {
  _unloaded.clear();
  _kept.clear();
  // Without an earlier snapshot the present files become the baseline, so this call finds no
  // changes unless a file is written meanwhile.
  if (!_snapshotTaken) Snapshot();
  std::string name = world.activeScene()->name();
  if (name.empty()) {
    std::string err = "no scene to reload";
    Log::Warning("Scene reload: " + err);
    if (error) *error = err;
    return false;
  }

  std::set<std::string> held;
  AssetPathCollector collector(held);
  // Persistent objects outlive the swap below, so the assets in their fields, and whatever those
  // name in turn, must not be unloaded under them.
  for (GameObject* root : world.persistentScene()->roots()) collector.Collect(root);
  held = WithEverythingNamedBy(std::move(held), _files);

  std::string err;
  // The old objects go first, while every asset they may touch on the way out is still loaded.
  if (!world.LoadSceneText(name, kEmptyScene, "(scene reload)", &err)) {
    Log::Error("Scene reload: " + err);
    // Returns before anything is unloaded or the snapshot replaced, so the changes found by the
    // next attempt are the same ones.
    if (error) *error = err;
    return false;
  }
  // Must run before the new Snapshot below, since it compares the disk with the old hashes.
  for (const std::string& path : ChangedAssets()) {
    if (held.count(path)) {
      _kept.push_back(path);
      continue;
    }
    Resources::Unload(path);
    _unloaded.push_back(path);
  }
  if (!_kept.empty()) {
    std::string list;
    for (auto& k : _kept) list += (list.empty() ? "" : ", ") + k;
    Log::Warning("Scene reload kept assets that objects in the persistent scene hold: " + list);
  }
  // Kept changes stay pending, so a later reload (after the holder is gone) picks them up.
  auto before = std::move(_files);
  Snapshot();
  std::set<std::string> keptSet(_kept.begin(), _kept.end());
  // If a kept file went from hash 1 to hash 2, writing 1 back makes the next comparison differ
  // again. A kept file that was deleted gets its entry back and so still shows up as missing.
  for (auto& [file, hash] : before)
    if (keptSet.count(ContentPathOf(file))) _files[file] = hash;
  bool ok = world.LoadSceneNow(name, &err);
  if (!ok && error) *error = err;
  return ok;
}

}  // namespace engine
