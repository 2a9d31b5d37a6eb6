// producticons [--content DIR]: renders every shop product's icon from its template
// offscreen and writes the icon atlas (ui/products.png and .json) and one sprite file per
// product into the content folder. Run it after contentgen whenever a monster or hat is
// added or changes its look; the player's saved game is never touched.
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <offscreen/OffscreenTool.h>
#include <producticons/ProductIcons.h>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  std::string content = PRODUCTICONS_CONTENT_DIR;
  for (int i = 1; i < argc; i += 2) {
    const std::string a = argv[i];
    if (a == "--content" && i + 1 < argc) content = argv[i + 1];
    else {
      std::fprintf(stderr, "usage: producticons [--content DIR]\n");
      return 2;
    }
  }
  // The product assets store the starting collections when they initialise: the tool's
  // throwaway data folder keeps that out of anybody's save.
  auto device = offscreen::StartOffscreenTool("producticons", content, producticons::kIconSize * 2,
                                              producticons::kIconSize * 2);
  if (!device) return 3;
  engine::World world;
  engine::RenderSystem::Get().AttachDevice(device.get());
  const auto icons = producticons::RenderIcons(*device);
  for (const auto& icon : icons)
    if (icon.image.empty()) {
      std::fprintf(stderr, "producticons: nothing rendered for %s\n", icon.iconPath.c_str());
      return 1;
    }
  std::string error;
  if (!producticons::Write(producticons::Pack(icons), content, &error)) {
    std::fprintf(stderr, "producticons: %s\n", error.c_str());
    return 1;
  }
  engine::RenderSystem::Get().AttachDevice(nullptr);
  std::printf("producticons: %zu icons in %s/%s.png\n", icons.size(), content.c_str(), producticons::kAtlasPath);
  return 0;
}
