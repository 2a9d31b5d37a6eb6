#pragma once
// The permanent ids of monsters and hats, by which the collections store them.
#include <string>

namespace game {

/// A new random GUID in its standard 36-character hyphenated form (version 4), drawn
/// from the engine's random source.
std::string NewGuid();

}  // namespace game
