#pragma once
// Forward declarations of the shop.

namespace game {

class IProduct;
class Product;
class Products;
class GlormProduct;
class GlormProducts;

}  // namespace game
