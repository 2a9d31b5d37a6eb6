#pragma once
// The icon atlas of the interface, drawn from code: every run gives the same bytes.
#include <engine/render/Image.h>

#include <string>
#include <utility>
#include <vector>

namespace spritegen {

struct GeneratedFiles {
  engine::Image atlas;       ///< content/ui/icons.png
  std::string atlasJson;     ///< content/ui/icons.json (a SpriteAtlas asset)
  /// content-relative path -> text: one Sprite asset per icon, naming its atlas entry.
  std::vector<std::pair<std::string, std::string>> spriteFiles;
};

/// Paints every icon and lays out the atlas.
GeneratedFiles Generate();

/// Writes the files under `contentDir` (each through a temporary file and a rename).
bool WriteFiles(const GeneratedFiles& files, const std::string& contentDir, std::string* error);

inline constexpr const char* kAtlasPng = "ui/icons.png";
inline constexpr const char* kAtlasJson = "ui/icons.json";

}  // namespace spritegen
