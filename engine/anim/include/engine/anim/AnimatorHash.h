#pragma once
// Parameter, state and tag names are matched by a 32-bit hash so that game code can
// turn its constant names into ids once and per-frame calls never compare strings.
#include <cstdint>
#include <string_view>

namespace engine {

/// FNV-1a of the name, as a signed int; stable across runs and platforms. "" hashes to a non-zero value.
constexpr int AnimatorStringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace engine
