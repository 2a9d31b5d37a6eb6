/*
 * Scene-wide fog and ambient values that register with the RenderSystem while enabled; the most
 * recently enabled instance is the one in force.
 */
#include <engine/render/RenderSettings.h>
#include <engine/render/RenderSystem.h>

namespace engine {

void RenderSettings::Fields(FieldVisitor& f) {
  f("_fog", _fog)("_fogColor", _fogColor)("_fogStart", _fogStart)("_fogEnd", _fogEnd)("_ambient", _ambient);
}

void RenderSettings::OnEnabled() { RenderSystem::Get().Add(this); }

void RenderSettings::OnDisabled() { RenderSystem::Get().Remove(this); }

void RenderSettings::SetFogRange(float start, float end) {
  _fogStart = start;
  // An end at or before the start is moved just past it: 50 and 20 become 50 and 50.001.
  _fogEnd = end > start ? end : start + 0.001f;
}

}  // namespace engine

using engine::RenderSettings;
ENGINE_REGISTER_COMPONENT(RenderSettings)
