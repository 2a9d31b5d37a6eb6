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
  AssetRef() : AssetRefBase(&AssetRef::CastTo) {}
  explicit AssetRef(T* asset) : AssetRefBase(&AssetRef::CastTo) { Set(asset); }
  T* get() const { return static_cast<T*>(_typed); }
  T* operator->() const { return get(); }
  explicit operator bool() const { return _typed != nullptr; }
  void Set(T* asset, std::string path = {}) {
    _object = asset;
    _typed = asset;
    _path = std::move(path);
  }

 private:
  static void* CastTo(Object* o) { return dynamic_cast<T*>(o); }
};

}  // namespace engine

#include <engine/core/Resources.h>
