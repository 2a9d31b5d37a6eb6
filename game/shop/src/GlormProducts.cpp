/*
 * Keeps the ground and air monsters in step with a saved record of which are owned and which one
 * of each kind is selected. Initialize lists both groups together, loads the record, then settles
 * ownership before selection, because a selection must name an owned monster. Unlock and Select
 * change the product first, then the record, and save at once. Lookups by id need Initialize
 * first, since it fills the list they search.
 */
#include <engine/platform/Log.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/shop/GlormProducts.h>

#include <stdexcept>

using game::GlormProducts;

namespace game {
namespace {

GlormProduct* FirstSelected(std::vector<GlormProduct>& products) {
  for (GlormProduct& p : products)
    if (p.isSelected()) return &p;
  return nullptr;
}

}  // namespace

GlormProduct& GlormProducts::selectedGround() {
  if (GlormProduct* p = FirstSelected(_ground)) return *p;
  throw std::logic_error("No ground monster is selected.");
}

GlormProduct& GlormProducts::selectedAir() {
  if (GlormProduct* p = FirstSelected(_air)) return *p;
  throw std::logic_error("No air monster is selected.");
}

void GlormProducts::Initialize() {
  // The list points into _ground and _air, so adding or removing elements there calls for another
  // Initialize.
  _glorm.clear();
  _glorm.reserve(_ground.size() + _air.size());
  for (GlormProduct& p : _ground) _glorm.push_back(&p);
  for (GlormProduct& p : _air) _glorm.push_back(&p);
  _glormCollection = GlormCollection();
  JsonSaveLoad store;
  _glormCollection.Load(store);
  SetupUnlockedProduct();
  SetupSelectedProduct();
}

GlormProduct& GlormProducts::GetProductById(const std::string& id) {
  for (IProduct* p : _glorm) {
    // The cast relies on the list holding nothing but GlormProduct, which is how Initialize fills
    // it.
    auto& product = static_cast<GlormProduct&>(*p);
    if (product.id() == id) return product;
  }
  throw std::invalid_argument("id");
}

bool GlormProducts::IsUnlocked(const std::string& id) { return GetProductById(id).isUnlocked(); }

GlormProduct& GlormProducts::AsGlormProduct(IProduct& product) {
  auto* glorm = dynamic_cast<GlormProduct*>(&product);
  if (!glorm) throw std::invalid_argument("product");
  return *glorm;
}

void GlormProducts::Unlock(IProduct& product) {
  GlormProduct& glorm = AsGlormProduct(product);
  glorm.Unlock();
  _glormCollection.Unlock(glorm.id());
  SaveCollection();
}

void GlormProducts::Select(IProduct& product) {
  GlormProduct& glorm = AsGlormProduct(product);
  const LevelType type = glorm.levelType();
  // Passing just the group of this kind keeps the two selections apart: picking an air monster
  // leaves the ground one selected.
  Products::Select(glorm, type == LevelType::Air ? _air : _ground);
  _glormCollection.Select(glorm.id(), type);
  SaveCollection();
}

const engine::Template* GlormProducts::SelectedTemplate(LevelType levelType) {
  GlormProduct* p = FirstSelected(levelType == LevelType::Air ? _air : _ground);
  return p ? p->glorm() : nullptr;
}

void GlormProducts::SetupUnlockedProduct() {
  // The starting monsters are stored as soon as the collection knows fewer ids than
  // there are of them, so a fresh install owns them in the record too.
  std::vector<IProduct*> starting;
  for (IProduct* p : _glorm)
    if (p->isUnlocked()) starting.push_back(p);
  if (_glormCollection.unlockedIdCount() < static_cast<int>(starting.size()))
    for (IProduct* p : starting) _glormCollection.Unlock(static_cast<GlormProduct*>(p)->id());
  // Going through Unlock brings the product's own flag in line with the record; it also writes the
  // record back for each owned monster.
  for (IProduct* p : _glorm)
    if (_glormCollection.IsUnlocked(static_cast<GlormProduct*>(p)->id())) Unlock(*p);
}

const GlormProduct* GlormProducts::Find(const std::vector<GlormProduct>& products, const std::string& id) const {
  for (const GlormProduct& p : products)
    if (p.id() == id) return &p;
  return nullptr;
}

std::string GlormProducts::FirstUnlockedId(const std::vector<GlormProduct>& products) const {
  for (const GlormProduct& p : products)
    if (p.isUnlocked()) return p.id();
  return {};
}

void GlormProducts::SetupSelectedProduct() {
  // A stored id must name an unlocked monster of its own kind; anything else (a
  // product since removed from the asset, a damaged record) would leave the level
  // without a monster to spawn, so it falls back to the first owned one.
  auto check = [&](std::string id, const std::vector<GlormProduct>& products, const char* kind) {
    // An empty id means nothing was chosen yet, which needs the fallback but no warning.
    if (id.empty()) return id;
    const GlormProduct* p = Find(products, id);
    if (p && p->isUnlocked()) return id;
    engine::Log::Warning(std::string("GlormProducts: the selected ") + kind + " monster '" + id +
                         "' is not an owned product; selecting the first owned one");
    return std::string();
  };
  std::string ground = check(_glormCollection.selectedGroundId(), _ground, "ground");
  std::string air = check(_glormCollection.selectedAirId(), _air, "air");
  if (ground.empty()) ground = FirstUnlockedId(_ground);
  // A ground monster is required, while having no air monster is allowed and leaves that selection
  // empty.
  if (ground.empty()) throw std::logic_error("GlormProducts: no ground monster is unlocked.");
  if (air.empty()) air = FirstUnlockedId(_air);
  // With no air monster owned but, say, "a7" still recorded as selected, the stale id is blanked
  // and saved here, since the Select below is skipped.
  if (air.empty() && !_glormCollection.selectedAirId().empty()) {
    _glormCollection.Select("", LevelType::Air);
    SaveCollection();
  }
  // Find cannot return null here, because the id was either checked against this vector or taken
  // from it.
  Select(const_cast<GlormProduct&>(*Find(_ground, ground)));
  if (!air.empty()) Select(const_cast<GlormProduct&>(*Find(_air, air)));
}

void GlormProducts::SaveCollection() {
  JsonSaveLoad store;
  _glormCollection.Save(store);
}

}  // namespace game

ENGINE_REGISTER_ASSET(GlormProducts)
