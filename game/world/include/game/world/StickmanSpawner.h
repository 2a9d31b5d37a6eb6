#pragma once
// Fills a crowd: one figure per spawn point, one per frame (a crowd appears without a
// hitch), each placed on the walkable mesh where it stands; then hands them to the
// crowd's storage on the same object.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Routine.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class StickmanStorage;

class StickmanSpawner final : public engine::Component {
  ENGINE_TYPE(StickmanSpawner)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

 private:
  engine::Routine Spawn();

  engine::AssetRef<engine::Template> _stickmanTemplate;
  std::vector<engine::Ref<engine::Transform>> _spawnPoints;
  StickmanStorage* _storage = nullptr;
};

}  // namespace game
