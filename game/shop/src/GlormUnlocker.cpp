/*
 * Counts completed levels towards earning one monster and hands it over when the count is full.
 * The count lives in PlayerPrefs under a key ending in the monster's id, and the methods that use
 * it call Read first, so they work even before OnCreated. AddProgress changes memory alone;
 * SaveProgress and ClearLevelsCompleted write to storage. Unlock passes the result to the product
 * list, which keeps ownership.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/economy/IMonsterTemplate.h>
#include <game/shop/GlormProducts.h>
#include <game/shop/GlormUnlocker.h>

#include <algorithm>
#include <stdexcept>

using engine::PlayerPrefs;

namespace game {

void GlormUnlocker::Fields(engine::FieldVisitor& f) {
  f("_glorm", _glorm)("_levelsForUnlock", _levelsForUnlock)("_glormProducts", _glormProducts);
  // A negative setting becomes 0, which keeps the range given to std::clamp in Read valid.
  _levelsForUnlock = std::max(0, _levelsForUnlock);
}

const std::string& GlormUnlocker::Id() const {
  static const std::string none;
  const engine::Template* t = _glorm.get();
  const IMonsterTemplate* monster = t && t->root() ? t->root()->GetComponent<IMonsterTemplate>() : nullptr;
  return monster ? monster->id() : none;
}

void GlormUnlocker::OnCreated() { Read(); }

void GlormUnlocker::Read() {
  // Reads once, so a later call cannot overwrite progress not yet saved. Without a monster the key
  // stays empty, and that stops the save and clear methods from writing.
  if (_read || !_glorm) return;
  _read = true;
  _savedLevelsCompletedKey = std::string(SavedLevelsCompletedKey) + Id();
  const int stored = PlayerPrefs::GetInt(_savedLevelsCompletedKey, 0);
  // With 5 levels needed, a stored 9 becomes 5 and a stored -2 becomes 0.
  _levelsCompleted = std::clamp(stored, 0, _levelsForUnlock);
  if (_levelsCompleted != stored)
    engine::Log::Warning("GlormUnlocker: the stored count " + std::to_string(stored) + " under '" +
                         _savedLevelsCompletedKey + "' is outside 0.." + std::to_string(_levelsForUnlock) +
                         "; counting from " + std::to_string(_levelsCompleted));
}

GlormProduct* GlormUnlocker::FindProduct() {
  GlormProducts* products = _glormProducts.get();
  if (!_glorm || !products) return nullptr;
  try {
    // The product list throws for an unknown id; here that becomes a null result the callers can
    // test.
    return &products->GetProductById(Id());
  } catch (const std::invalid_argument&) {
    return nullptr;
  }
}

IProduct* GlormUnlocker::Product() { return FindProduct(); }

bool GlormUnlocker::GlormIsUnlocked() {
  if (!_glorm) return true;
  GlormProduct* product = FindProduct();
  if (!product) {
    // Nothing that could be earned: the win menu opens directly rather than a panel that
    // fills towards a monster no product list knows.
    engine::Log::Warning(gameObject()->path() + ": the monster to earn is not among the monster products");
    return true;
  }
  return product->isUnlocked();
}

void GlormUnlocker::AddProgress() {
  Read();
  if (_glorm) ++_levelsCompleted;
}

void GlormUnlocker::SaveProgress() {
  Read();
  if (_savedLevelsCompletedKey.empty()) return;
  PlayerPrefs::SetInt(_savedLevelsCompletedKey, _levelsCompleted);
  PlayerPrefs::Save();
}

float GlormUnlocker::GetUnlockProgress() {
  Read();
  // Zero needed levels counts as complete and avoids dividing by zero. Otherwise 3 of 4 levels
  // gives 0.75, and equal counts give exactly 1.
  if (_levelsForUnlock == 0) return 1.0f;
  return static_cast<float>(_levelsCompleted) / static_cast<float>(_levelsForUnlock);
}

bool GlormUnlocker::CanUnlock() {
  if (GlormIsUnlocked()) return false;
  return _levelsForUnlock == 0 || GetUnlockProgress() == 1.0f;
}

void GlormUnlocker::Unlock() {
  if (!CanUnlock()) throw std::logic_error("Glorm can't be unclocked");
  GlormProducts* products = _glormProducts.get();
  GlormProduct* product = FindProduct();
  // Neither pointer can be null here: CanUnlock passes only after FindProduct has found a locked
  // product. Unlocking comes first so that the selection names an owned monster.
  products->Unlock(*product);
  products->Select(*product);
}

void GlormUnlocker::ClearLevelsCompleted() {
  Read();
  _levelsCompleted = 0;
  if (_savedLevelsCompletedKey.empty()) return;
  PlayerPrefs::SetInt(_savedLevelsCompletedKey, 0);
  PlayerPrefs::Save();
}

}  // namespace game

using game::GlormUnlocker;
ENGINE_REGISTER_COMPONENT(GlormUnlocker)
