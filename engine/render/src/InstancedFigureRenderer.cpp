#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/render/AnimationInstance.h>
#include <engine/render/AnimationInstancing.h>
#include <engine/render/InstancedFigureRenderer.h>
#include <engine/render/Material.h>
#include <engine/render/RenderSystem.h>

namespace engine {

void InstancedFigureRenderer::Fields(FieldVisitor& f) { f("_material", _materialDesc); }

void InstancedFigureRenderer::OnEnabled() {
  if (!_animation) _animation = gameObject()->GetComponent<AnimationInstance>();
  if (!_material) _material = RenderSystem::Get().SharedMaterial(_materialDesc);
  AnimationInstancing::Get().Add(this);
}

void InstancedFigureRenderer::OnDisabled() {
  if (_kit) _kit->Remove(this);
}

void InstancedFigureRenderer::SetMaterial(const MaterialDesc& material) {
  _materialDesc = material;
  _material = RenderSystem::Get().SharedMaterial(_materialDesc);
}

const BakedFigure* InstancedFigureRenderer::figure() {
  Resolve();
  return _figure;
}

void InstancedFigureRenderer::Resolve() {
  AnimationInstancing& kit = AnimationInstancing::Get();
  if (_resolvedFor == kit.bundleGeneration()) return;
  _resolvedFor = kit.bundleGeneration();
  _figure = nullptr;
  const AnimationBundle* bundle = kit.bundle();
  if (!bundle || !_animation) return;
  _figure = bundle->Find(_animation->prototype());
}

}  // namespace engine

using engine::InstancedFigureRenderer;
ENGINE_REGISTER_COMPONENT(InstancedFigureRenderer)
