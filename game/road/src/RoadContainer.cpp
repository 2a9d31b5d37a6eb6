/*
 * Holds the level's road and the two materials it is painted with. Init takes the given road if
 * one is needed, then paints the road it holds, while SetRoadMaterials only stores the new
 * materials and paints nothing.
 */
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/platform/Log.h>

namespace game {

void RoadContainer::Fields(engine::FieldVisitor& f) {
  f("_road", _road)("_roadTopMaterial", _roadTopMaterial)("_roadSideMaterial", _roadSideMaterial);
}

void RoadContainer::Init(Road* road) {
  if (NeedRoad()) {
    if (!road) {
      engine::Log::Exception(gameObject()->path() + ": RoadContainer.Init: ArgumentNullException: road");
      return;
    }
    _road = road;
  }
  _road->SetupMaterial(_roadTopMaterial, _roadSideMaterial);
  // The event follows the argument: Init(nullptr) with a road already held repaints it without
  // raising RoadInitialized.
  if (road) RoadInitialized.Raise();
}

void RoadContainer::SetRoadMaterials(const engine::MaterialDesc& top, const engine::MaterialDesc& side) {
  _roadTopMaterial = top;
  _roadSideMaterial = side;
}

}  // namespace game

using game::RoadContainer;
ENGINE_REGISTER_COMPONENT(RoadContainer)
