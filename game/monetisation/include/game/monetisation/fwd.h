#pragma once
// Forward declarations of the monetisation module.

namespace game {

class AdsSettings;

}  // namespace game
