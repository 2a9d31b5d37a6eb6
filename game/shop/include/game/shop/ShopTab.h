#pragma once
// Which tab of the shop is open.
namespace game {

enum class ShopTab : int { Close = 0, Glorm = 1, Hats = 2 };

}  // namespace game
