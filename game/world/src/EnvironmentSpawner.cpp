/*
 * Places one copy of a template for each entry of _positions, one position per frame, and gives
 * each copy the road path and its position. The template, path and container come from the
 * registered fields or from Init. OnFirstFrame checks the template once and then starts Spawn, so
 * a template set after that frame is not picked up.
 */
#include <game/world/EnvironmentObjectContainer.h>
#include <game/world/EnvironmentSpawner.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/path/PathCreator.h>
#include <engine/platform/Log.h>

namespace game {

void EnvironmentSpawner::Fields(engine::FieldVisitor& f) {
  f("_template", _template)("_roadPath", _roadPath)("_container", _container)("_positions", _positions);
}

EnvironmentObjectContainer* EnvironmentSpawner::Template() const {
  const engine::Template* t = _template.get();
  return t && t->root() ? t->root()->GetComponent<EnvironmentObjectContainer>() : nullptr;
}

void EnvironmentSpawner::Init(engine::Template* groupTemplate, engine::PathCreator* path,
                              engine::Transform* container) {
  _template.Set(groupTemplate);
  _roadPath = path;
  _container = container;
}

void EnvironmentSpawner::OnFirstFrame() {
  // Without the component at the template's root no copy could be initialised, so nothing is
  // spawned at all.
  if (!Template()) {
    engine::Log::Error(gameObject()->path() + ": EnvironmentSpawner: the template '" + _template.path() +
                       "' has no EnvironmentObjectContainer at its root");
    return;
  }
  StartRoutine(Spawn());
}

engine::Routine EnvironmentSpawner::Spawn() {
  for (size_t i = 0; i < _positions.size(); ++i) {
    const engine::Template* t = _template.get();
    engine::GameObject* copy = t ? engine::Instantiate(t, _container.get()) : nullptr;
    if (auto* group = copy ? copy->GetComponent<EnvironmentObjectContainer>() : nullptr) {
      group->Init(_roadPath.get(), _positions[i]);
      ++_spawned;
    }
    // Waits after each position, failed ones included, to spread the cost of instantiating: five
    // positions take five frames.
    co_await engine::NextFrame();
  }
}

}  // namespace game

using game::EnvironmentSpawner;
ENGINE_REGISTER_COMPONENT(EnvironmentSpawner)
