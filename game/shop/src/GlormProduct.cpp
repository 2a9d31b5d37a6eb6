/*
 * Reads a product's id and level kind from the monster component on its template's root, falling
 * back to an empty id and Ground.
 */
#include <engine/core/GameObject.h>
#include <game/economy/IMonsterTemplate.h>
#include <game/shop/GlormProduct.h>

namespace game {
namespace {

const IMonsterTemplate* MonsterOf(const engine::Template* t) {
  if (!t || !t->root()) return nullptr;
  return t->root()->GetComponent<IMonsterTemplate>();
}

}  // namespace

const std::string& GlormProduct::id() const {
  // Static because the caller gets a reference that must outlive this call.
  static const std::string none;
  const IMonsterTemplate* monster = MonsterOf(_glorm.get());
  return monster ? monster->id() : none;
}

LevelType GlormProduct::levelType() const {
  const IMonsterTemplate* monster = MonsterOf(_glorm.get());
  return monster ? monster->levelType() : LevelType::Ground;
}

}  // namespace game
