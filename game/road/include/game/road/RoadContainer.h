#pragma once
// The scene object the level's road lives under, and the level's road look. A road
// placed in the scene only gets the look; a spawned one is also announced
// (RoadInitialized), which starts the road mover on it.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/MaterialDesc.h>
#include <game/monster/IRoadContainer.h>

namespace game {

class Road;

class RoadContainer final : public engine::Component, public IRoadContainer {
  ENGINE_TYPE(RoadContainer)
 public:
  engine::Event<RoadContainer> RoadInitialized;

  void Fields(engine::FieldVisitor& f) override;

  /// True while no road is held.
  bool NeedRoad() const { return !_road; }
  Road* road() const override { return _road.get(); }
  engine::EventSink<>& roadInitialized() override { return RoadInitialized; }

  /// `road`: the spawned road, or null when one is placed in the scene. Null while the
  /// container holds none is an argument error naming "road" (logged; nothing changes).
  void Init(Road* road);

  const engine::MaterialDesc& RoadTopMaterial() const { return _roadTopMaterial; }
  const engine::MaterialDesc& RoadSideMaterial() const { return _roadSideMaterial; }
  /// For the style tool; a road already held is not redrawn.
  void SetRoadMaterials(const engine::MaterialDesc& top, const engine::MaterialDesc& side);

 private:
  engine::Ref<Road> _road;
  engine::MaterialDesc _roadTopMaterial;
  engine::MaterialDesc _roadSideMaterial;
};

}  // namespace game
