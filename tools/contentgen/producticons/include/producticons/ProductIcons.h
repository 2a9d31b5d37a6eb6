#pragma once
// The shop's product icons, drawn by the game's own renderer from each product's template:
// every monster and hat of the two product assets is placed alone in front of a camera,
// rendered offscreen, and packed into one atlas (content/ui/products.png and .json) with a
// sprite file per product at the path its `_icon` names. A new product gets its icon by
// running the tool again; nothing is painted by hand.
#include <engine/render/Image.h>
#include <engine/core/fwd.h>
#include <engine/render/fwd.h>

#include <string>
#include <utility>
#include <vector>

namespace producticons {

inline constexpr const char* kAtlasPath = "ui/products";  ///< the SpriteAtlas asset (.json, .png beside it)
inline constexpr int kIconSize = 128;                      ///< pixels of one icon

struct ProductIcon {
  std::string iconPath;  ///< the product's `_icon`: where its sprite file goes
  std::string name;      ///< the atlas entry: iconPath without the "ui/products/" folder
  engine::Image image;   ///< kIconSize square, straight alpha, transparent around the figure
};

/// The products of the shipped assets in shop order (monsters, then hats): their icon paths
/// and templates. Initialises both assets, so it needs a World and a preference store that
/// may be written (a throwaway data folder).
struct ProductToDraw {
  std::string iconPath;
  const engine::Template* tmpl;  ///< the monster or the hat
  bool hat;                      ///< seen from higher up than a monster
};
std::vector<ProductToDraw> ShippedProducts();

/// Renders every shipped product. Needs a World and `device` (offscreen, twice kIconSize
/// square) attached to the render system; draws nothing else meanwhile. Empty images on a
/// device that cannot read pixels back.
std::vector<ProductIcon> RenderIcons(engine::RenderDevice& device);

struct IconAtlas {
  engine::Image atlas;
  std::string atlasJson;  ///< the SpriteAtlas asset
  std::vector<std::pair<std::string, std::string>> spriteFiles;  ///< content path (with .json) -> text
};

/// Lays the icons out on shelves in the given order (stable across runs).
IconAtlas Pack(const std::vector<ProductIcon>& icons);

/// Writes the atlas image, its asset and the sprite files under `contentDir`.
bool Write(const IconAtlas& atlas, const std::string& contentDir, std::string* error);

}  // namespace producticons
