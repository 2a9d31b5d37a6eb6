/*
 * Template, Scene and Asset take one path: wrap the description in a JSON envelope, parse that
 * into live engine objects, serialize those objects again and pass the text to Save. Text skips
 * the parse and saves its input as given. A failed parse throws before Save, so the target file
 * and the recorded list stay as they were.
 */
#include "ContentWriter.h"

#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Serialization.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace fs = std::filesystem;

namespace contentgen {
namespace {

/// Parsed roots are dormant; a Template frees one when it goes.
struct DormantRoots {
  std::vector<engine::GameObject*> roots;
  ~DormantRoots() {
    // Runs when a write throws as well, so roots still in the list are freed on that path too.
    for (engine::GameObject* r : roots) engine::Template owner(r);
  }
};

}  // namespace

ContentWriter::ContentWriter(std::string contentDir) : _contentDir(std::move(contentDir)) {}

void ContentWriter::Template(const std::string& path, const Doc& doc) {
  if (doc.roots().size() != 1) throw std::runtime_error(path + ": a template has exactly one root");
  const std::string file = path + ".json";
  Json j = {{"kind", "template"}, {"root", doc.roots().front()->ToJson()}};
  DormantRoots parsed;
  std::string error;
  if (!engine::ParseObjects(j.dump(), file, true, parsed.roots, &error)) throw std::runtime_error(error);
  Save(file, engine::WriteTemplate(parsed.roots.front()));
  // A template written again in the same run must not be served from the cache.
  engine::Resources::Unload(path);
}

void ContentWriter::Scene(const std::string& name, const Doc& doc) {
  const std::string file = "scenes/" + name + ".json";
  Json objects = Json::array();
  for (const auto& r : doc.roots()) objects.push_back(r->ToJson());
  Json j = {{"kind", "scene"}, {"objects", std::move(objects)}};
  DormantRoots parsed;
  std::string error;
  if (!engine::ParseObjects(j.dump(), file, false, parsed.roots, &error)) throw std::runtime_error(error);
  Save(file, engine::WriteScene(parsed.roots));
}

void ContentWriter::Asset(const std::string& path, const std::string& type, const Json& fields) {
  const std::string file = path + ".json";
  Json j = {{"kind", "asset"}, {"type", type}, {"fields", fields}};
  engine::DataAsset* raw = nullptr;
  std::string error;
  if (!engine::ParseAsset(j.dump(), file, raw, &error)) throw std::runtime_error(error);
  // Owned from here on, so the asset is freed even if serializing or saving throws.
  std::unique_ptr<engine::DataAsset> asset(raw);
  Save(file, engine::WriteAsset(asset.get()));
  // As in Template, a later load in this run must see the new file.
  engine::Resources::Unload(path);
}

void ContentWriter::Text(const std::string& relativeFile, const std::string& text) { Save(relativeFile, text); }

void ContentWriter::Save(const std::string& relativeFile, const std::string& text) {
  const fs::path target = fs::path(_contentDir) / relativeFile;
  fs::create_directories(target.parent_path());
  // Written beside the target and renamed, so a failed run never leaves half a file.
  const fs::path temp = target.string() + ".tmp";
  {
    // Binary mode, because Text also carries raw bytes such as a baked nav mesh, which newline
    // translation would corrupt.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) throw std::runtime_error(relativeFile + ": cannot write " + temp.string());
  }
  // The block above has closed the stream, so buffered text is flushed before the rename.
  fs::rename(temp, target);
  // Recorded only after the rename succeeded; a path written twice is listed twice.
  _files.push_back({relativeFile, text});
}

}  // namespace contentgen
