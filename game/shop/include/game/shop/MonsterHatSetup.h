#pragma once
// On the level's monster container: the spawned monster wears the player's selected hat.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class GlormContainer;
class HatProducts;

class MonsterHatSetup final : public engine::Component {
  ENGINE_TYPE(MonsterHatSetup)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnCharacterInitialized(Character* character);

  engine::AssetRef<HatProducts> _hats;
  engine::Ref<GlormContainer> _glormContainer;
};

}  // namespace game
