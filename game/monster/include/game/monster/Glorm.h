#pragma once
// The player's monster: the fighter at the root of every monster template. Its id,
// made once at design time, is what unlocks and the selection are stored by; its blows
// scale with its size.
#include <engine/core/TypeRegistry.h>
#include <game/economy/IMonsterTemplate.h>
#include <game/fight/Character.h>

#include <string>

namespace game {

class Size;

class Glorm final : public Character, public IMonsterTemplate {
  ENGINE_TYPE(Glorm)
 public:
  void Fields(engine::FieldVisitor& f) override;
  /// A template without an id is a fault: logged as "<name> - Id not generated".
  void OnEnabled() override;
  void OnFirstFrame() override;

  LevelType levelType() const override { return _levelType; }
  const std::string& id() const override { return _id; }

  /// damage × size ÷ maximum size, truncated: half size deals half damage.
  int AffectDamage(int damage) override;
  /// Design-time action: a new random GUID as the id.
  void GenerateId();

 private:
  Size* size();

  LevelType _levelType = LevelType::Ground;
  std::string _id;
  engine::Ref<Size> _size;
};

}  // namespace game
