#pragma once
// The root of a road template: its parts, the part the run starts on, the end point
// used to place it, and the kind of monster that plays it. `NextPart` is the part the
// monster entered last (the latest entry wins; nothing moves it back).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/render/MaterialDesc.h>
#include <game/levels/RoadContracts.h>

#include <vector>

namespace game {

class PartOfRoad;

class Road final : public engine::Component, public ILevelTypeSource {
  ENGINE_TYPE(Road)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Only its local position is used, to place the road.
  engine::Transform* End() const { return _end.get(); }
  LevelType levelType() const override { return _levelType; }
  PartOfRoad* NextPart() const { return _nextPart.get(); }
  /// Every part under the road, in hierarchy order (filled when created).
  const std::vector<engine::Ref<PartOfRoad>>& PartsOfRoad() const { return _partsOfRoad; }

  void SetupMaterial(const engine::MaterialDesc& top, const engine::MaterialDesc& side);

 private:
  void OnPartEntered(PartOfRoad* part);
  void ListenToParts(bool on);

  engine::Ref<PartOfRoad> _firstPart;
  engine::Ref<engine::Transform> _end;
  LevelType _levelType = LevelType::Ground;
  std::vector<engine::Ref<PartOfRoad>> _partsOfRoad;
  engine::Ref<PartOfRoad> _nextPart;
};

}  // namespace game
