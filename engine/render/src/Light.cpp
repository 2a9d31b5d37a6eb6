/*
 * Registers each enabled light with the render system and removes it on disable; its direction is
 * the transform's forward axis, so turning the object aims it.
 */
#include <engine/core/Transform.h>
#include <engine/render/Light.h>
#include <engine/render/RenderSystem.h>

namespace engine {

void Light::Fields(FieldVisitor& f) { f("_color", _color)("_intensity", _intensity)("_ambient", _ambient); }

void Light::OnEnabled() { RenderSystem::Get().Add(this); }

void Light::OnDisabled() { RenderSystem::Get().Remove(this); }

Vector3 Light::direction() const { return transform()->forward(); }

}  // namespace engine

using engine::Light;
ENGINE_REGISTER_COMPONENT(Light)
