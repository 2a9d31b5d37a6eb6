#pragma once
// Spawns a fighter from a template as a child of its container and hands it over.
#include <game/levels/FightContracts.h>

#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class Character;
class CharacterContainer;

class CharacterSpawner : public engine::Component, public ICharacterSpawner {
  ENGINE_TYPE(CharacterSpawner)
 public:
  void Fields(engine::FieldVisitor& f) override;

  /// Copies the template under the container and hands its fighter over. Without a
  /// container, or with a template whose root has no Character, nothing is made (logged).
  void Spawn(const engine::Template* characterTemplate) override;
  /// Same, copying a fighter that already exists (a dormant one in the scene).
  void Spawn(const Character* original);

 private:
  bool CanSpawn(const void* what, const char* missing) const;
  engine::Ref<CharacterContainer> _container;
};

}  // namespace game
