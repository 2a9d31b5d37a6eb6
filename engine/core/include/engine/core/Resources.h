#pragma once
// Loading content by path. Paths are relative to the content folder and carry
// no extension: "templates/Road/Straight", "assets/Levels". `Load` looks under
// "resources/" as the game's own resource paths do ("moduleConfig", "Prefabs/Ads").
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;
class Template;
class TextAsset;
class DataAsset;

class Resources {
 public:
  /// A resource under content/resources/: template, data asset or text. Null (logged) when missing.
  static Object* Load(std::string_view path);
  template <class T>
  static T* Load(std::string_view path) {
    return dynamic_cast<T*>(Load(path));
  }
  /// Any content path; error text on failure (nothing is logged).
  static Object* LoadObject(std::string_view contentPath, std::string* error);
  template <class T>
  static T* LoadAt(std::string_view contentPath, std::string* error = nullptr) {
    return dynamic_cast<T*>(LoadObject(contentPath, error));
  }
  /// Raw file text under the content folder; false when missing.
  static bool ReadText(std::string_view contentRelativeFile, std::string& out);
  static std::string ContentFile(std::string_view contentRelativeFile);
  /// Lists content files under a folder (relative paths, sorted).
  static std::vector<std::string> List(std::string_view folder, std::string_view extension);
  /// Forgets every loaded asset (the World does this when it ends).
  static void UnloadAll();
  /// Drops one cached asset so the next load reads the file again (hot reload).
  static void Unload(std::string_view contentPath);
};

}  // namespace engine
