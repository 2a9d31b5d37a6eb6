#pragma once
// SHA-256 and HMAC-SHA256, only to derive identifiers that do not reveal their source.
#include <array>
#include <cstdint>
#include <string_view>

namespace engine::detail {

using Digest256 = std::array<uint8_t, 32>;

Digest256 Sha256(std::string_view data);
Digest256 HmacSha256(std::string_view key, std::string_view message);

}  // namespace engine::detail
