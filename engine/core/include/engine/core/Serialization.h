#pragma once
// Reading and writing scene, template and data-asset files.
//
// A file is JSON: {"kind": "scene", "objects": [...]}, {"kind": "template",
// "root": {...}} or {"kind": "asset", "type": "T", "fields": {...}}. An object is
// {"name", "id"?, "active"?, "layer"?, "tag"?, "position"?, "rotation"? (Euler
// degrees), "scale"?, "components": [{"type", "id"?, "enabled"?, "fields"}],
// "children": [...]} or a template instance {"template": path, "name"?,
// "position"?, ...}. A reference field holds "@id" of an object or component of
// the same file; an asset field holds a content path.
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class GameObject;
class DataAsset;

/// Builds dormant objects from a file's text; on error returns false, names the
/// file, the object path and the field in `error`, and leaves nothing behind.
bool ParseObjects(std::string_view text, std::string_view fileName, bool expectTemplate,
                  std::vector<GameObject*>& roots, std::string* error);
/// Fills a data asset from {"kind": "asset", ...}; false with an error text.
bool ParseAsset(std::string_view text, std::string_view fileName, DataAsset*& out, std::string* error);

/// Writers (for tools and the inspector): stable member order, two-space indent.
std::string WriteScene(const std::vector<GameObject*>& roots);
std::string WriteTemplate(const GameObject* root);
std::string WriteAsset(const DataAsset* asset);

}  // namespace engine
