#pragma once
// Base of the products listed in the product assets. The unlocked flag starts as the
// asset says and follows the player's unlocks while the asset is loaded; the
// selected flag exists at run time only.
#include <engine/core/Fields.h>
#include <game/shop/IProduct.h>

#include <string>

namespace game {

class Product : public IProduct {
 public:
  const std::string& icon() const override { return _icon; }
  bool isUnlocked() const override { return _isUnlocked; }
  bool isSelected() const override { return _isSelected; }
  bool isExclusive() const override { return _isExclusive; }

  void Unlock() { _isUnlocked = true; }
  void Lock() { _isUnlocked = false; }
  void Select() { _isSelected = true; }
  void Unselect() { _isSelected = false; }

  void Fields(engine::FieldVisitor& f) { f("_icon", _icon)("_isUnlocked", _isUnlocked)("_isExclusive", _isExclusive); }

 protected:
  Product() = default;

 private:
  std::string _icon;
  bool _isUnlocked = false;
  bool _isExclusive = false;
  bool _isSelected = false;
};

}  // namespace game
