#pragma once
// A particle burst when a reincarnation starts: replay one effect in place, or
// spawn a copy of it at a point and leave it to finish by itself.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class IPlayable;
class Reincarnator;

enum class TurnOnEffectsMode { CreateAndPlay = 0, Play = 1 };

class ReincarnationEffects : public engine::Component {
  ENGINE_TYPE(ReincarnationEffects)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  void OnReincarnating();
  void SpawnCopy();

  TurnOnEffectsMode _turnOnEffectsMode = TurnOnEffectsMode::CreateAndPlay;
  engine::Ref<engine::Transform> _spawnPoint;
  /// Replayed in Play mode; in CreateAndPlay mode copied when no template is set.
  engine::Ref<IPlayable> _particle;
  engine::AssetRef<engine::Template> _particleTemplate;
  engine::Ref<Reincarnator> _reincarnator;
};

}  // namespace game
