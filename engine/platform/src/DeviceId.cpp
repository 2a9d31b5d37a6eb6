/*
 * Produces a device id of 32 lowercase hex digits. A machine id, when readable, is hashed together
 * with the app key, so the same pair gives the same id and nothing is stored. Otherwise a random
 * id is kept in a file and reused on later calls.
 */
#include <engine/platform/DeviceId.h>
#include <engine/platform/Log.h>

#include "AtomicFile.h"
#include "Sha256.h"

#include <fstream>
#include <random>
#include <sstream>

namespace engine {
namespace {

constexpr const char* kFallbackFile = "device-id";

std::string Hex(const uint8_t* bytes, size_t n) {
  static const char* digits = "0123456789abcdef";
  std::string s;
  for (size_t i = 0; i < n; ++i) {
    s.push_back(digits[bytes[i] >> 4]);
    s.push_back(digits[bytes[i] & 15]);
  }
  return s;
}

// A missing file and a blank one both come back empty, and Derive treats them alike.
std::string ReadTrimmed(const std::string& path) {
  std::ifstream in(path);
  if (!in) return {};
  std::stringstream ss;
  ss << in.rdbuf();
  std::string s = ss.str();
  while (!s.empty() && (s.back() == '\n' || s.back() == '\r' || s.back() == ' ')) s.pop_back();
  return s;
}

std::string RandomId() {
  std::random_device rd;
  uint8_t bytes[16];
  for (auto& b : bytes) b = static_cast<uint8_t>(rd());
  return Hex(bytes, sizeof bytes);
}

}  // namespace

bool DeviceId::IsWellFormed(std::string_view id) {
  if (id.size() != 32) return false;
  for (char c : id)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  return true;
}

std::string DeviceId::Derive(const std::string& machineIdFile, const std::string& fallbackFolder,
                             std::string_view appKey) {
  std::string machineId = ReadTrimmed(machineIdFile);
  if (!machineId.empty()) {
    auto digest = detail::HmacSha256(appKey, machineId);
    // Half of the 32-byte digest is enough: 16 bytes make the 32 digits IsWellFormed asks for.
    return Hex(digest.data(), 16);
  }
  std::string path = fallbackFolder + "/" + kFallbackFile;
  std::string stored = ReadTrimmed(path);
  // A damaged or cut-off file fails this check and is replaced by a fresh id.
  if (IsWellFormed(stored)) return stored;
  std::string fresh = RandomId();
  // ReadTrimmed strips the newline again, so the stored id still passes the length check.
  if (!detail::WriteFileAtomically(path, fresh + "\n")) {
    Log::Warning("DeviceId: cannot keep the device id in " + path + "; it will change next run");
  }
  return fresh;
}

}  // namespace engine
