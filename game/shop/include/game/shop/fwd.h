#pragma once
// Forward declarations of the shop.

namespace game {

class IProduct;
class Product;
class Products;
class GlormProduct;
class GlormProducts;
class GlormHatSwitcher;
class GlormUnlocker;
class Hat;
class HatProduct;
class HatProducts;
class MonsterHatSetup;
class NewGlormMenu;
class NewGlormProgress;
class NewMonster;

}  // namespace game
