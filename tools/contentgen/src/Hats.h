#pragma once
// The hats the monster can wear: small figures of primitives, each a template with a
// permanent id, and the hat products asset listing them (the first is every player's).
#include "ContentWriter.h"

namespace contentgen {

inline constexpr const char* HatProductsPath = "assets/HatProducts";

void WriteHats(ContentWriter& out);

}  // namespace contentgen
