/*
 * Copies a road template into the level's RoadContainer, lines it up with the city, recolours it
 * if a style is set, and passes it to the container. If the container needs no road or the
 * template is unusable, nothing is copied and the container's Init receives null.
 */
#include <game/road/Road.h>
#include <game/road/RoadContainer.h>
#include <game/road/RoadSpawner.h>
#include <game/road/Style.h>
#include <game/road/StyleSetup.h>

#include <engine/core/Assets.h>
#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/platform/Log.h>

namespace game {

void RoadSpawner::Fields(engine::FieldVisitor& f) {
  f("_container", _container)("_cityStart", _cityStart)("_style", _style);
}

void RoadSpawner::Spawn(const engine::Template* roadPrefab) {
  RoadContainer* container = _container.get();
  if (!container) {
    engine::Log::Error(gameObject()->path() + ": RoadSpawner has no _container; the level has no road");
    return;
  }
  Road* road = nullptr;
  if (container->NeedRoad() && roadPrefab && roadPrefab->root()) {
    // Checked on the dormant template, so a wrong template leaves nothing behind.
    if (!roadPrefab->root()->GetComponent<Road>()) {
      engine::Log::Error(gameObject()->path() + ": road template '" + roadPrefab->root()->name() +
                         "' has no Road on its root");
    } else if (engine::GameObject* copy = engine::Instantiate(roadPrefab, container->transform())) {
      road = copy->GetComponent<Road>();
      const engine::Transform* cityStart = _cityStart.get();
      const engine::Transform* end = road->End();
      // Sets the root so that the road's end meets the city start: with the start at z 100 and the
      // end at local z 80, the root goes to z 20. This holds while the end is a direct child of an
      // unrotated, unscaled root.
      if (cityStart && end) copy->transform()->SetPosition(cityStart->position() - end->localPosition());
      else engine::Log::Warning(gameObject()->path() + ": RoadSpawner: no _cityStart or road _end; the road is not placed");
      // A road shared by levels of different styles is painted once, in its template's.
      if (const Style* style = _style.get())
        if (StyleSetup* looks = copy->GetComponent<StyleSetup>()) looks->Recolour(*style, *copy);
    }
  }
  // Called even with null, so that a road already held is still painted and a missing one is
  // logged by the container. Coming last, it lets RoadInitialized listeners find the road already
  // placed and recoloured.
  container->Init(road);
}

}  // namespace game

using game::RoadSpawner;
ENGINE_REGISTER_COMPONENT(RoadSpawner)
