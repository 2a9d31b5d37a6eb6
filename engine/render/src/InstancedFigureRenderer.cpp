/*
 * Ties one crowd member's material and animation to the shared bundle. Enabling it joins the kit's
 * list, and the kit then calls Resolve each frame to keep the figure and clip current without
 * repeating the name lookups.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/render/AnimationInstance.h>
#include <engine/render/AnimationInstancing.h>
#include <engine/render/InstancedFigureRenderer.h>
#include <engine/render/Material.h>
#include <engine/render/RenderSystem.h>

namespace engine {

void InstancedFigureRenderer::Fields(FieldVisitor& f) { f("_material", _materialDesc)("_tints", _tints); }

void InstancedFigureRenderer::OnCreated() {
  if (_tints.empty()) return;
  // Members take the tints in turn, wrapping round at the end of the list. Dropping the material
  // makes OnEnabled fetch one with the new colour.
  _materialDesc.color = _tints[AnimationInstancing::Get().NextTint() % _tints.size()];
  _material.reset();
}

void InstancedFigureRenderer::OnEnabled() {
  if (!_animation) _animation = gameObject()->GetComponent<AnimationInstance>();
  if (!_material) _material = RenderSystem::Get().SharedMaterial(_materialDesc);
  AnimationInstancing::Get().Add(this);
}

void InstancedFigureRenderer::OnDisabled() {
  // _kit is null when the kit was destroyed first or has already removed this renderer.
  if (_kit) _kit->Remove(this);
}

void InstancedFigureRenderer::SetMaterial(const MaterialDesc& material) {
  _materialDesc = material;
  _material = RenderSystem::Get().SharedMaterial(_materialDesc);
}

const BakedFigure* InstancedFigureRenderer::figure() {
  Resolve(AnimationInstancing::Get());
  return _figure;
}

void InstancedFigureRenderer::Resolve(const AnimationInstancing& kit) {
  if (_resolvedFor != kit.bundleGeneration()) {
    _resolvedFor = kit.bundleGeneration();
    // Clip numbers belong to one figure, so a new bundle forces a fresh clip lookup even if the
    // clip's name has not changed.
    _clipResolvedFor = -1;
    const AnimationBundle* bundle = kit.bundle();
    _figure = bundle && _animation ? bundle->Find(_animation->prototype()) : nullptr;
  }
  // Runs only after a bundle or clip change; an unknown clip name gives -1, for which PoseAt
  // returns the default pose.
  if (_figure && _animation && _clipResolvedFor != _animation->clipChanges()) {
    _clipResolvedFor = _animation->clipChanges();
    _clip = _figure->FindClip(_animation->clip());
  }
}

}  // namespace engine

using engine::InstancedFigureRenderer;
ENGINE_REGISTER_COMPONENT(InstancedFigureRenderer)
