/*
 * Builds a random identifier as text from two 64-bit draws, with the fixed bits of the layout set
 * over them.
 */
#include <engine/core/Random.h>
#include <game/economy/Guid.h>

#include <cstdint>
#include <cstdio>

namespace game {

std::string NewGuid() {
  // Version 4 layout: the version nibble is 4 and the variant bits are 10.
  const uint64_t hi = (engine::Random::Next() & 0xFFFFFFFFFFFF0FFFull) | 0x0000000000004000ull;
  // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
  const uint64_t lo = (engine::Random::Next() & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;
  // 32 hex digits, 4 dashes and the terminating zero.
  char text[37];
  std::snprintf(text, sizeof text, "%08x-%04x-%04x-%04x-%012llx", static_cast<unsigned>(hi >> 32),
                static_cast<unsigned>((hi >> 16) & 0xFFFF), static_cast<unsigned>(hi & 0xFFFF),
                static_cast<unsigned>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFull));
  return text;
}

}  // namespace game
