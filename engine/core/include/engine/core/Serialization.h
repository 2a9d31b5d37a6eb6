#pragma once
// Reading and writing scene, template and data-asset files.
//
// A file is JSON: {"kind": "scene", "objects": [...]}, {"kind": "template",
// "root": {...}} or {"kind": "asset", "type": "T", "fields": {...}}. An object is
// {"name", "id"?, "active"?, "layer"?, "tag"?, "position"?, "rotation"? (Euler
// degrees), "scale"?, "components": [{"type", "id"?, "enabled"?, "fields"}],
// "children": [...]} or a template instance {"template": path, "name"?,
// "position"?, ...}. A reference field holds "@id" of an object or component of
// the same file; an asset field holds a content path. A "rotation" (and a quaternion
// field) is three Euler angles in degrees, applied Z, then X, then Y, or four numbers
// (x, y, z, w) of a unit quaternion.
//
// Numbers must fit the field they are read into (an integer field takes no fraction, a
// float field nothing beyond the largest float), and every file keeps to ContentLimits.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class DataAsset;

/// What a scene, template or data-asset file may hold; more is refused with an error naming
/// the file and the limit. The biggest shipped file has 0.6 MB and nests 20 levels of JSON
/// and 7 of objects.
struct ContentLimits {
  static constexpr size_t kFileBytes = size_t{16} << 20;
  static constexpr int kJsonDepth = 256;
  /// Objects under objects, template instances included (the tree walks recurse this deep).
  static constexpr int kObjectDepth = 100;
  static constexpr size_t kStringBytes = size_t{64} << 10;
  /// Object names and tags, which every error and log line about the object repeats.
  static constexpr size_t kNameBytes = 1024;
  /// Templates and assets loading the templates and assets they use, one inside the other.
  static constexpr int kNestedLoads = 32;
};

/// Builds dormant objects from a file's text; on error returns false, names the
/// file, the object path and the field in `error`, and leaves nothing behind.
bool ParseObjects(std::string_view text, std::string_view fileName, bool expectTemplate,
                  std::vector<GameObject*>& roots, std::string* error);
/// Fills a data asset from {"kind": "asset", ...}; false with an error text.
bool ParseAsset(std::string_view text, std::string_view fileName, DataAsset*& out, std::string* error);

/// The "kind" a file declares ("scene", "template", "asset"), or "" when the text is no
/// readable content file (ParseObjects and ParseAsset then say why).
std::string ContentKind(std::string_view text);

/// Writers (for tools and the inspector): stable member order, two-space indent.
std::string WriteScene(const std::vector<GameObject*>& roots);
std::string WriteTemplate(const GameObject* root);
std::string WriteAsset(const DataAsset* asset);

}  // namespace engine
