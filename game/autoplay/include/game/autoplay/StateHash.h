#pragma once
// A fingerprint of the game's state after a frame: the monster's pose, size and stage,
// the body's sideways shift, the hub events seen and the active scene. Two runs that
// reach the same fingerprint every frame played the same game.
#include <cstdint>

namespace game {

class LevelObserver;

/// FNV-1a over the state's bytes; 0 is never returned.
uint64_t StateHash(const LevelObserver& level);

}  // namespace game
