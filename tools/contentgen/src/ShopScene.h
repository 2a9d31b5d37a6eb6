#pragma once
// The "Shop" scene: the monster display in the selected hat above the product grid, the
// monster and hat tabs, the random purchase, the "added" banner and the way back to the
// level. Needs the fighters, hats and catalogues written first.
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* ShopSceneName = "Shop";

void WriteShopScene(ContentWriter& out);

}  // namespace contentgen
