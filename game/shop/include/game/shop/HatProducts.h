#pragma once
// The hat products in display order, kept in step with the player's stored hat
// collection. A new player owns the first hat only, whatever the asset's flags say.
// Every unlock and selection saves the collection.
#include <engine/core/TypeRegistry.h>
#include <game/economy/HatsCollection.h>
#include <game/shop/HatProduct.h>
#include <game/shop/Products.h>

#include <string>
#include <vector>

namespace game {

class HatProducts final : public Products {
  ENGINE_TYPE(HatProducts)

 public:
  const std::vector<IProduct*>& hats() const { return _hatList; }
  /// The first hat marked selected, or null.
  HatProduct* selected();
  const HatsCollection& collection() const { return _hatsCollection; }

  /// Reloads the collection from the store, then restores unlocks and selection. A stored
  /// selection that names no owned hat falls back to the first owned one, and a hat that
  /// repeats an earlier hat's id is left out; both with a warning.
  void Initialize();
  /// Throws std::invalid_argument("id") when no hat has that id.
  HatProduct& GetProductById(const std::string& id);
  /// `product` must be one of this asset's hats (std::invalid_argument("product")).
  void Unlock(IProduct& product);
  void Select(IProduct& product);
  void Select(const std::string& id) { Select(GetProductById(id)); }
  /// Forgets every unlock and the selection, then restores the new player's state.
  void LockAllHats();

  void Fields(engine::FieldVisitor& f) override { f("_hats", _hats); }

 private:
  HatProduct& AsHatProduct(IProduct& product);
  void DropDuplicateIds();
  void SetupUnlockedProduct();
  void SetupSelectedProduct();
  void SaveCollection();

  std::vector<HatProduct> _hats;
  std::vector<IProduct*> _hatList;
  HatsCollection _hatsCollection;
};

}  // namespace game
