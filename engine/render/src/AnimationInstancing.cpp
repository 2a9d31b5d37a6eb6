/*
 * Keeps the list of crowd renderers and feeds them to the renderer. PrepareFrame works out each
 * one's figure, matrix, bounds and pose, and SubmitTo then only filters those cached results by
 * layer and frustum, so it has to run after PrepareFrame. The shared bundle arrives through Load
 * or SetBundle, and its generation number tells the renderers to look up their figures again.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/Log.h>
#include <engine/render/AnimationBundle.h>
#include <engine/render/AnimationInstance.h>
#include <engine/render/AnimationInstancing.h>
#include <engine/render/Frustum.h>
#include <engine/render/InstancedFigureRenderer.h>
#include <engine/render/Mesh.h>
#include <engine/render/Renderer.h>

#include "WorldBounds.h"

namespace engine {

AnimationInstancing::AnimationInstancing() {
  _system = &RenderSystem::Get();
  _system->Add(this);
  _renderers.reserve(256);
}

AnimationInstancing::~AnimationInstancing() {
  // Clears the back pointers so that a renderer disabled later does not call Remove on a destroyed
  // object.
  for (InstancedFigureRenderer* r : _renderers) {
    r->_kit = nullptr;
    r->_kitIndex = -1;
  }
  // The render system outlives this: extensions end in the reverse order they began.
  _system->Remove(this);
}

AnimationInstancing& AnimationInstancing::Get() { return World::Current()->Extension<AnimationInstancing>(); }

// Takes the name by value, because the coroutine still needs it after the caller's argument may be
// gone.
Routine AnimationInstancing::Load(std::string file) {
  struct Result {
    std::shared_ptr<const AnimationBundle> bundle;
    std::string error;
    bool done = false;
  };
  // Shared with the worker: if the routine is stopped first, the result is simply dropped.
  auto result = std::make_shared<Result>();
  BackgroundTasks::Run([result, file] { result->bundle = AnimationBundle::Load(file, &result->error); },
                       [result] { result->done = true; });
  auto done = [result] { return result->done; };
  co_await WaitUntil(done);
  if (!result->bundle) {
    Log::Error("AnimationInstancing: " + (result->error.empty() ? file + ": not loaded" : result->error) +
               "; the crowd's figures are not drawn");
    co_return;
  }
  SetBundle(std::move(result->bundle));
}

void AnimationInstancing::SetBundle(std::shared_ptr<const AnimationBundle> bundle) {
  _bundle = std::move(bundle);
  // Renderers hold raw pointers into the old bundle, which may just have been freed; the new
  // number makes Resolve replace them at the next PrepareFrame.
  ++_generation;
}

float AnimationInstancing::NextStartOffset() {
  // The golden ratio's fractions never bunch up.
  const double f = static_cast<double>(++_starts) * 0.6180339887498949;
  // Keeps the fraction and stretches it to 0..10 seconds: the first three calls give about 6.18,
  // 2.36 and 8.54.
  return static_cast<float>((f - static_cast<double>(static_cast<uint64_t>(f))) * 10.0);
}

void AnimationInstancing::Add(InstancedFigureRenderer* r) {
  if (r->_kitIndex >= 0) return;
  r->_kit = this;
  r->_kitIndex = static_cast<int>(_renderers.size());
  _renderers.push_back(r);
}

// Fills the gap with the last entry, so removal takes constant time but changes the list's order.
// When r is itself the last entry, the swap writes its old index back, which is why _kitIndex is
// reset only afterwards.
void AnimationInstancing::Remove(InstancedFigureRenderer* r) {
  const int i = r->_kitIndex;
  if (i < 0 || i >= static_cast<int>(_renderers.size()) || _renderers[i] != r) return;
  _renderers[i] = _renderers.back();
  _renderers[i]->_kitIndex = i;
  _renderers.pop_back();
  r->_kitIndex = -1;
  r->_kit = nullptr;
}

void AnimationInstancing::PrepareFrame() {
  for (InstancedFigureRenderer* r : _renderers) {
    r->Resolve(*this);
    // SubmitTo trusts this flag: the cached fields are refreshed only for drawable renderers, and
    // its dereferences of figure and material rely on it.
    r->_drawable = r->_figure && r->_material;
    if (!r->_drawable) continue;
    r->_world = r->transform()->localToWorldMatrix();
    r->_bounds = detail::TransformBounds(r->_figure->bounds(), r->_world);
    const AnimationInstance* a = r->_animation;
    r->_pose = a ? r->_figure->PoseAt(r->_clip, a->ClipTime()) : AnimationPose{};
  }
}

void AnimationInstancing::SubmitTo(Renderer& renderer, const Frustum& frustum, int cullingMask) {
  for (InstancedFigureRenderer* r : _renderers) {
    if (!r->_drawable) continue;
    const int layer = r->gameObject()->layer;
    // Layer 3 needs bit 8 in the mask. Layers outside 0..31 have no bit, so they skip the test and
    // are drawn whatever the mask says.
    if (layer >= 0 && layer < 32 && !(cullingMask & (1 << layer))) continue;
    if (!frustum.Intersects(r->_bounds)) continue;
    renderer.SubmitAnimated(*r->_figure, *r->_material, r->_world, r->_pose);
  }
}

}  // namespace engine
