#include <engine/platform/Log.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/shop/HatProducts.h>

#include <stdexcept>
#include <string>

using game::HatProducts;

namespace game {

HatProduct* HatProducts::selected() {
  for (HatProduct& h : _hats)
    if (h.isSelected()) return &h;
  return nullptr;
}

void HatProducts::Initialize() {
  DropDuplicateIds();
  _hatList.clear();
  _hatList.reserve(_hats.size());
  for (HatProduct& h : _hats) _hatList.push_back(&h);
  _hatsCollection = HatsCollection();
  JsonSaveLoad store;
  _hatsCollection.Load(store);
  SetupUnlockedProduct();
  SetupSelectedProduct();
}

void HatProducts::DropDuplicateIds() {
  // Unlocks and the selection are stored by id, so two hats sharing one could only be
  // owned, selected and drawn together; the later one leaves the shop instead.
  for (size_t i = 0; i < _hats.size();) {
    const std::string& id = _hats[i].id();
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = _hats[j].id() == id;
    if (!seen) {
      ++i;
      continue;
    }
    engine::Log::Warning("HatProducts: hat " + std::to_string(i + 1) + " repeats the id '" + id +
                         "' of an earlier hat; it is left out of the shop");
    _hats.erase(_hats.begin() + static_cast<std::ptrdiff_t>(i));
  }
}

HatProduct& HatProducts::GetProductById(const std::string& id) {
  for (HatProduct& h : _hats)
    if (h.id() == id) return h;
  throw std::invalid_argument("id");
}

HatProduct& HatProducts::AsHatProduct(IProduct& product) {
  for (HatProduct& h : _hats)
    if (&h == &product) return h;
  throw std::invalid_argument("product");
}

void HatProducts::Unlock(IProduct& product) {
  HatProduct& hat = AsHatProduct(product);
  hat.Unlock();
  _hatsCollection.Unlock(hat.id());
  SaveCollection();
}

void HatProducts::Select(IProduct& product) {
  HatProduct& hat = AsHatProduct(product);
  Products::Select(hat, _hats);
  _hatsCollection.Select(hat.id());
  SaveCollection();
}

void HatProducts::LockAllHats() {
  _hatsCollection.LockAllHats();
  SaveCollection();
  SetupUnlockedProduct();
  SetupSelectedProduct();
}

void HatProducts::SetupUnlockedProduct() {
  if (_hats.empty()) return;
  // A new player: the asset's starting flags give way to the first hat alone.
  if (_hatsCollection.unlockedIdCount() == 0) {
    for (HatProduct& h : _hats)
      if (h.isUnlocked()) h.Lock();
    _hatsCollection.Unlock(_hats.front().id());
  }
  for (HatProduct& h : _hats)
    if (_hatsCollection.IsUnlocked(h.id())) Unlock(h);
}

void HatProducts::SetupSelectedProduct() {
  if (_hats.empty()) return;
  std::string id = _hatsCollection.selectedId();
  if (!id.empty()) {
    HatProduct* stored = nullptr;
    for (HatProduct& h : _hats)
      if (h.id() == id) stored = &h;
    // A hat since removed from the asset (or a damaged record) would leave nothing to
    // select; the player keeps playing with the first hat they own.
    if (!stored || !stored->isUnlocked()) {
      engine::Log::Warning("HatProducts: the selected hat '" + id + "' is not an owned product; selecting the first owned one");
      id.clear();
    }
  }
  if (id.empty()) {
    for (HatProduct& h : _hats)
      if (h.isUnlocked()) {
        id = h.id();
        break;
      }
  }
  if (id.empty()) return;
  Select(GetProductById(id));
}

void HatProducts::SaveCollection() {
  JsonSaveLoad store;
  _hatsCollection.Save(store);
}

}  // namespace game

ENGINE_REGISTER_ASSET(HatProducts)
