/*
 * Rebuilds one building each time it explodes, once the camera no longer sees its place. Init
 * starts watching the first building; its explosion starts WaitOutOfView, which ends in
 * CreateNewElement, and that watches the copy in turn. The box collider must be on the object
 * before Init, which looks it up only once.
 */
#include <game/arena/IORespawnCheckpoint.h>

#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/physics/BoxCollider.h>
#include <engine/platform/Log.h>
#include <engine/render/Camera.h>
#include <game/world/Explodeable.h>

namespace game {

void IORespawnCheckpoint::Init(Explodeable* initialObject, const engine::Template* buildingTemplate) {
  _selfCollider = GetComponent<engine::BoxCollider>();
  _initialObject = initialObject;
  _template = buildingTemplate;
  // Parent and position are stored now because the building may be gone when its replacement is
  // made.
  _parent = initialObject ? initialObject->transform()->parent() : nullptr;
  if (initialObject) _spawnPosition = initialObject->transform()->position();
  Watch(initialObject);
}

void IORespawnCheckpoint::OnDisabled() {
  if (Explodeable* e = _currentObject.get()) e->Exploding.Unsubscribe(this, &IORespawnCheckpoint::OnExploding);
}

void IORespawnCheckpoint::Watch(Explodeable* building) {
  _currentObject = building;
  if (building) building->Exploding.Subscribe(this, &IORespawnCheckpoint::OnExploding);
}

void IORespawnCheckpoint::OnExploding() {
  if (Explodeable* e = _currentObject.get()) e->Exploding.Unsubscribe(this, &IORespawnCheckpoint::OnExploding);
  StartRoutine(WaitOutOfView());
}

// Without a main camera nothing counts as seen, so the rebuild goes ahead.
bool IORespawnCheckpoint::InView() const {
  const engine::Camera* camera = engine::Camera::main();
  if (!camera) return false;
  // The box itself rather than the physics proxy: the volume is what the player could see.
  const engine::BoxCollider* box = _selfCollider.get();
  const engine::Vector3 at = transform()->position();
  // The box centre is an offset from this object. At (10, 0, 5), a centre of (0, 3, 0) and a size
  // of (4, 6, 4) give a volume around (10, 3, 5), from height 0 to 6. Rotation and scale are not
  // applied.
  const engine::Bounds volume = box ? engine::Bounds(at + box->center(), box->size()) : engine::Bounds(at, {});
  return camera->IsVisible(volume);
}

// Visibility is tested before the first pause, so a building destroyed off screen is replaced
// without delay.
engine::Routine IORespawnCheckpoint::WaitOutOfView() {
  while (InView()) co_await engine::Seconds(CheckInterval);
  CreateNewElement();
}

void IORespawnCheckpoint::CreateNewElement() {
  if (!_template || !_template->root()) {
    engine::Log::Error(gameObject()->path() + ": IORespawnCheckpoint has no template; the building is not rebuilt");
    return;
  }
  engine::GameObject* copy = engine::Instantiate(_template, _parent.get());
  copy->transform()->SetPosition(_spawnPosition);
  auto* building = copy->GetComponent<Explodeable>();
  // The copy stays in the scene but is not watched, so this checkpoint rebuilds nothing more.
  if (!building) {
    engine::Log::Error(gameObject()->path() + ": the respawn template has no Explodeable at its root");
    return;
  }
  // Watching the copy closes the cycle: its explosion leads to the next rebuild.
  Watch(building);
}

}  // namespace game

using game::IORespawnCheckpoint;
ENGINE_REGISTER_COMPONENT(IORespawnCheckpoint)
