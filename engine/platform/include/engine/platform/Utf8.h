#pragma once
// Text that came from outside (a server, a file, a player's name) may hold bytes that are not
// UTF-8; JSON writers and fonts refuse those. This makes any byte string safe to pass on.
#include <string>
#include <string_view>

namespace engine {

/// True when `text` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool IsValidUtf8(std::string_view text);

/// `text` with every ill-formed sequence replaced by U+FFFD, one mark per maximal bad
/// subsequence (the Unicode standard's recommended practice); valid text comes back unchanged.
std::string ValidUtf8(std::string_view text);

}  // namespace engine
