/*
 * Scrolls the water's main texture, adding to the offset each frame by elapsed time, speed and
 * direction. It starts from the offset the shared material already has.
 */
#include <game/road/WaterMover.h>

#include <engine/core/Fields.h>
#include <engine/core/Time.h>
#include <engine/math/Mathf.h>
#include <engine/render/Material.h>
#include <engine/render/MeshRenderer.h>

namespace game {

void WaterMover::Fields(engine::FieldVisitor& f) { f("_water", _water)("_direction", _direction)("_speed", _speed); }

void WaterMover::OnCreated() {
  // Each axis is clamped by itself and the length is not normalised, so direction (1, 1) scrolls
  // about 1.41 times as fast as (1, 0).
  _direction.x = engine::Mathf::Clamp(_direction.x, -1.0f, 1.0f);
  _direction.y = engine::Mathf::Clamp(_direction.y, -1.0f, 1.0f);
  if (engine::MeshRenderer* water = _water.get())
    if (const engine::Material* m = water->sharedMaterial(0)) _offset = m->GetTextureOffset(MainTex);
}

void WaterMover::OnFrame() {
  engine::MeshRenderer* water = _water.get();
  if (!water) return;
  const float step = engine::Time::deltaTime() * _speed;
  _offset.x += step * _direction.x;
  _offset.y += step * _direction.y;
  if (engine::Material* m = water->material(0)) m->SetTextureOffset(MainTex, _offset);
}

}  // namespace game

using game::WaterMover;
ENGINE_REGISTER_COMPONENT(WaterMover)
