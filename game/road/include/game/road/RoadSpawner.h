#pragma once
// Builds the level's road from its template under the road container so that the
// road's end lies on the city start, where the level's finish is built into the scene.
// A road already placed in the scene is kept. Obstacles report their hits here; the
// level counts them. With the level's `_style`, a spawned road whose template carries the
// StyleSetup of the looks it was painted with wears the level's colours instead.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/RoadContracts.h>

namespace game {

class RoadContainer;
class Style;

class RoadSpawner final : public engine::Component, public IRoadSpawner {
  ENGINE_TYPE(RoadSpawner)
 public:
  engine::Event<RoadSpawner> ChangedNumberCollision;

  void Fields(engine::FieldVisitor& f) override;

  void Spawn(const engine::Template* roadPrefab) override;
  void IncreaseNumberCollision() override { ChangedNumberCollision.Raise(); }
  engine::EventSink<>& changedNumberCollision() override { return ChangedNumberCollision; }

 private:
  engine::Ref<RoadContainer> _container;
  engine::Ref<engine::Transform> _cityStart;
  engine::AssetRef<Style> _style;
};

}  // namespace game
