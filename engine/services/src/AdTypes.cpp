/*
 * Turns ad formats and error codes into text, and error names back into codes, with one table
 * serving both directions so they cannot drift apart.
 */
#include <engine/services/AdTypes.h>

#include <array>
#include <utility>

namespace engine {
namespace {

// A new row needs the 10 raised too; raised without a row, it leaves an entry whose name is null.
constexpr std::array<std::pair<AdErrorCode, const char*>, 10> CodeNames{{
    {AdErrorCode::Unspecified, "Unspecified"},
    {AdErrorCode::NoFill, "NoFill"},
    {AdErrorCode::AdLoadFailed, "AdLoadFailed"},
    {AdErrorCode::NetworkError, "NetworkError"},
    {AdErrorCode::NetworkTimeout, "NetworkTimeout"},
    {AdErrorCode::NoNetwork, "NoNetwork"},
    {AdErrorCode::FullscreenAdAlreadyShowing, "FullscreenAdAlreadyShowing"},
    {AdErrorCode::FullscreenAdNotReady, "FullscreenAdNotReady"},
    {AdErrorCode::NoActivity, "NoActivity"},
    {AdErrorCode::DontKeepActivitiesEnabled, "DontKeepActivitiesEnabled"},
}};

}  // namespace

const char* AdErrorCodeName(AdErrorCode code) {
  for (const auto& [c, name] : CodeNames)
    if (c == code) return name;
  // A code without a row reads as "Unspecified", so callers never get null.
  return "Unspecified";
}

// Case matters: "nofill" gives false, and `code` then keeps the value the caller put there.
bool ParseAdErrorCode(const std::string& name, AdErrorCode& code) {
  for (const auto& [c, n] : CodeNames)
    if (name == n) {
      code = c;
      return true;
    }
  return false;
}

const char* AdFormatName(AdFormat format) {
  switch (format) {
    case AdFormat::Banner: return "Banner";
    case AdFormat::Interstitial: return "Interstitial";
    case AdFormat::Rewarded: return "Rewarded";
  }
  return "Banner";
}

}  // namespace engine
