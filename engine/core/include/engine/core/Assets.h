#pragma once
// Data assets (catalogues, settings, styles, controllers) and asset references
// held by path. Assets are loaded once and live as long as the World.
#include <engine/core/Fields.h>
#include <engine/core/Object.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace engine {

class GameObject;

/// A registered data type loaded from a file: {"kind": "asset", "type": T, "fields": {...}}.
class DataAsset : public Object {
 public:
  virtual void Fields(FieldVisitor&) {}
  /// Called once after the fields are loaded.
  virtual void OnLoaded() {}
  const std::string& assetPath() const { return _assetPath; }

 private:
  friend class Resources;
  std::string _assetPath;
};

/// A template ("prefab"): a dormant object hierarchy that Instantiate clones.
class Template : public Object {
 public:
  explicit Template(GameObject* root) : _root(root) {}
  ~Template() override;
  GameObject* root() const { return _root; }

 private:
  GameObject* _root;
};

/// A text resource (for example the plugin's module configuration).
class TextAsset : public Object {
 public:
  explicit TextAsset(std::string text) : _text(std::move(text)) {}
  const std::string& text() const { return _text; }

 private:
  std::string _text;
};

/// Editor field holding an asset by its content path ("templates/Road/Straight").
template <class T>
class AssetRef : public AssetRefBase {
 public:
  AssetRef() = default;
  explicit AssetRef(T* asset) : _asset(asset) {}
  T* get() const { return _asset; }
  T* operator->() const { return _asset; }
  explicit operator bool() const { return _asset != nullptr; }
  void Set(T* asset, std::string path = {}) {
    _asset = asset;
    _path = std::move(path);
  }
  bool Bind(const std::string& path, std::string* error) override;
  Object* object() const override { return _asset; }

 private:
  T* _asset = nullptr;
};

}  // namespace engine

#include <engine/core/Resources.h>

namespace engine {

template <class T>
bool AssetRef<T>::Bind(const std::string& path, std::string* error) {
  _path = path;
  _asset = nullptr;
  if (path.empty()) return true;
  Object* o = Resources::LoadObject(path, error);
  if (!o) return false;
  _asset = dynamic_cast<T*>(o);
  if (!_asset) {
    if (error) *error = "asset '" + path + "' is not of the expected type";
    return false;
  }
  return true;
}

}  // namespace engine
