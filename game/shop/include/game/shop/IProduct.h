#pragma once
// A shop product as the shop's views see it.
#include <string>

namespace game {

class IProduct {
 public:
  virtual ~IProduct() = default;
  /// Content path of the product's icon image.
  virtual const std::string& icon() const = 0;
  virtual bool isUnlocked() const = 0;
  virtual bool isSelected() const = 0;
  /// Never won by a random purchase.
  virtual bool isExclusive() const = 0;
};

}  // namespace game
