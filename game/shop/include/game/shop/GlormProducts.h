#pragma once
// The monster products: ground and air lists in display order, kept in step with the
// player's stored monster collection. Every unlock and selection saves the collection.
#include <engine/core/TypeRegistry.h>
#include <game/economy/GlormCollection.h>
#include <game/levels/EconomyContracts.h>
#include <game/shop/GlormProduct.h>
#include <game/shop/Products.h>

#include <string>
#include <vector>

namespace game {

class GlormProducts final : public Products, public IMonsterSelection {
  ENGINE_TYPE(GlormProducts)

 public:
  /// All ground products, then all air products (built by Initialize).
  const std::vector<IProduct*>& glorm() const { return _glorm; }
  /// The selected product of that kind; throws std::logic_error when there is none.
  GlormProduct& selectedGround();
  GlormProduct& selectedAir();
  const GlormCollection& collection() const { return _glormCollection; }

  /// Reloads the collection from the store, then restores unlocks and selection. A
  /// stored selection that names no unlocked product of its kind (a product removed
  /// from the asset, say) is replaced by the first unlocked one, with a warning.
  void Initialize() override;
  /// Throws std::invalid_argument("id") when no product has that id.
  GlormProduct& GetProductById(const std::string& id);
  bool IsUnlocked(const std::string& id);
  /// `product` must be one of this asset's products (std::invalid_argument("product")).
  void Unlock(IProduct& product);
  /// Selects within the product's kind; the other kind's selection stays.
  void Select(IProduct& product);
  void Unlock(const std::string& id) { Unlock(GetProductById(id)); }
  void Select(const std::string& id) { Select(GetProductById(id)); }

  const engine::Template* SelectedTemplate(LevelType levelType) override;

  void Fields(engine::FieldVisitor& f) override { f("_ground", _ground)("_air", _air); }

 private:
  GlormProduct& AsGlormProduct(IProduct& product);
  void SetupUnlockedProduct();
  void SetupSelectedProduct();
  std::string FirstUnlockedId(const std::vector<GlormProduct>& products) const;
  const GlormProduct* Find(const std::vector<GlormProduct>& products, const std::string& id) const;
  void SaveCollection();

  std::vector<GlormProduct> _ground;
  std::vector<GlormProduct> _air;
  std::vector<IProduct*> _glorm;
  GlormCollection _glormCollection;
};

}  // namespace game
