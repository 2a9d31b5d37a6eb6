/*
 * Loads content files by relative path and keeps the resulting objects in a cache that owns them.
 * A path is looked up in the cache first, then checked, then read as a JSON asset or template, and
 * failing that as text. Loading can recurse, because parsing a file binds the assets and templates
 * it names. Returned pointers stay valid until the entry is unloaded.
 */
#include <engine/core/Assets.h>
#include <engine/core/Resources.h>
#include <engine/core/Serialization.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>

namespace fs = std::filesystem;

namespace engine {
namespace {

// The transparent comparator lets a string_view be looked up without building a string.
std::map<std::string, std::unique_ptr<Object>, std::less<>>& Cache() {
  static std::map<std::string, std::unique_ptr<Object>, std::less<>> cache;
  return cache;
}

bool SafeRelative(std::string_view p) {
  // Content paths come from data files: keep them inside the content folder.
  if (p.empty() || p[0] == '/' || p.find('\\') != std::string_view::npos) return false;
  fs::path path{std::string(p)};
  for (auto& part : path)
    if (part == "..") return false;
  // The test is per path part, so 'a..b' passes while 'a/../b' does not.
  return true;
}

}  // namespace

std::string Resources::ContentFile(std::string_view rel) {
  return (fs::path(Application::contentPath()) / std::string(rel)).string();
}

bool Resources::ReadText(std::string_view rel, std::string& out) {
  if (!SafeRelative(rel)) return false;
  std::ifstream in(ContentFile(rel), std::ios::binary);
  if (!in) return false;
  std::ostringstream ss;
  ss << in.rdbuf();
  out = ss.str();
  return true;
}

std::vector<std::string> Resources::List(std::string_view folder, std::string_view ext) {
  std::vector<std::string> out;
  std::error_code ec;
  fs::path dir = ContentFile(folder);
  // With the error code overload a missing folder gives an empty list instead of an exception.
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path().stem().string());
  // Directory iteration has no defined order, so sorting makes the result repeatable.
  std::sort(out.begin(), out.end());
  return out;
}

Object* Resources::LoadObject(std::string_view path, std::string* error) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) return it->second.get();
  if (!SafeRelative(path)) {
    if (error) *error = "invalid content path '" + std::string(path) + "'";
    return nullptr;
  }
  std::string key(path);
  // A template or asset loads the ones it uses while it loads: a file that reaches itself
  // would recurse until the stack runs out, and so would a long enough chain.
  static std::vector<std::string> loading;
  // If a loads b and b loads a, the list holds a and b when a comes up again, and the message
  // reads "'a' uses itself (through b)".
  if (std::find(loading.begin(), loading.end(), key) != loading.end()) {
    if (error) *error = "'" + key + "' uses itself (through " + loading.back() + ")";
    return nullptr;
  }
  if (loading.size() >= static_cast<size_t>(ContentLimits::kNestedLoads)) {
    if (error)
      *error = "'" + key + "' is used " + std::to_string(loading.size()) + " files deep, more than the limit of " +
               std::to_string(ContentLimits::kNestedLoads);
    return nullptr;
  }
  loading.push_back(key);
  // Takes the key off the list on every way out, early returns and exceptions included; a key left
  // behind would make later loads of it fail as self-use.
  struct Done {
    ~Done() { loading.pop_back(); }
  } done;
  std::string text;
  std::unique_ptr<Object> made;
  std::error_code sizeError;
  auto bytes = fs::file_size(ContentFile(key + ".json"), sizeError);
  // A size error, such as a missing .json file, is passed over here so that the text lookup below
  // still gets its turn.
  if (!sizeError && bytes > ContentLimits::kFileBytes) {
    // Refused before reading: the parser would refuse it anyway.
    if (error)
      *error = key + ".json: the file has " + std::to_string(bytes) + " bytes, more than the limit of " +
               std::to_string(ContentLimits::kFileBytes);
    return nullptr;
  }
  if (ReadText(key + ".json", text)) {
    std::string err;
    if (ContentKind(text) == "asset") {
      DataAsset* a = nullptr;
      if (!ParseAsset(text, key + ".json", a, &err)) {
        if (error) *error = err;
        return nullptr;
      }
      a->_assetPath = key;
      made.reset(a);
      // Cached before OnLoaded runs, so a callback that loads this same path gets the asset from
      // the cache instead of the self-use error.
      cache.emplace(key, std::move(made));
      a->OnLoaded();
      return a;
    }
    std::vector<GameObject*> roots;
    if (!ParseObjects(text, key + ".json", true, roots, &err)) {
      if (error) *error = err;
      return nullptr;
    }
    // A template parse that succeeds adds exactly one root.
    made = std::make_unique<Template>(roots[0]);
  } else if (ReadText(key + ".txt", text) || ReadText(key, text)) {
    made = std::make_unique<TextAsset>(std::move(text));
  } else {
    if (error) *error = "no content at '" + key + "'";
    return nullptr;
  }
  Object* raw = made.get();
  cache.emplace(key, std::move(made));
  return raw;
}

Object* Resources::Load(std::string_view path) {
  std::string err;
  Object* o = LoadObject("resources/" + std::string(path), &err);
  if (!o) Log::Error("Resources.Load(\"" + std::string(path) + "\"): " + err);
  return o;
}

void Resources::UnloadAll() {
  auto& cache = Cache();
  // Templates may hold assets: drop templates first, then the rest.
  for (auto it = cache.begin(); it != cache.end();)
    if (dynamic_cast<Template*>(it->second.get())) it = cache.erase(it);
    else ++it;
  cache.clear();
}

void Resources::Unload(std::string_view path) {
  auto& cache = Cache();
  if (auto it = cache.find(path); it != cache.end()) cache.erase(it);
}

}  // namespace engine

namespace engine {

bool AssetRefBase::Bind(const std::string& path, std::string* error) {
  // The old target is dropped before loading, so a failed bind keeps the new path but points at
  // nothing. An empty path is a valid way to clear the reference.
  _path = path;
  _object = nullptr;
  _typed = nullptr;
  if (path.empty()) return true;
  Object* o = Resources::LoadObject(path, error);
  if (!o) return false;
  void* typed = _cast ? _cast(o) : nullptr;
  if (!typed) {
    if (error) *error = "asset '" + path + "' is not of the expected type";
    return false;
  }
  _object = o;
  _typed = typed;
  return true;
}

}  // namespace engine
