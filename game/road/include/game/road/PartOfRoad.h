#pragma once
// One segment of a road: a Bezier path with the road mesh built along it, an ordinary
// or a split (branch) part, and an entry trigger whose notices it re-raises with
// itself as payload. A part without a trigger can only be the first part.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/MaterialDesc.h>
#include <game/road/PartOfRoadType.h>

namespace engine {
class PathCreator;
class RoadMeshCreator;
class MeshRenderer;
}  // namespace engine

namespace game {

class RoadTrigger;

class PartOfRoad final : public engine::Component {
  ENGINE_TYPE(PartOfRoad)
 public:
  engine::Event<PartOfRoad, PartOfRoad*> GlormEntered;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  PartOfRoadType Type() const { return _type; }
  /// The part whose end is the end of the road.
  bool IsLast() const { return _isLast; }
  /// The part's path (world-space look-ups through path()); null without one.
  engine::PathCreator* PathCreator() const;
  engine::RoadMeshCreator* RoadMeshCreator() const;
  /// Full road width in metres (0 without a mesh builder).
  float RoadWidth() const;

  /// The wall (if any) takes `top`; the road surface takes `top` and `side` unless this
  /// part keeps its own look; the mesh is rebuilt in every case.
  void SetupMaterial(const engine::MaterialDesc& top, const engine::MaterialDesc& side);

 private:
  void OnTriggerEntered() { GlormEntered.Raise(this); }
  void FindParts();

  PartOfRoadType _type = PartOfRoadType::Default;
  engine::Ref<RoadTrigger> _roadTrigger;
  bool _canChangeMaterial = true;
  bool _isLast = false;

  engine::Ref<engine::PathCreator> _pathCreator;
  engine::Ref<engine::RoadMeshCreator> _roadMeshCreator;
  engine::Ref<engine::MeshRenderer> _meshRenderer;
};

}  // namespace game
