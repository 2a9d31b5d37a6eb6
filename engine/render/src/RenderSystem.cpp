/*
 * Keeps the world's renderers, cameras, lights, settings and extra sources, and draws them once
 * per frame from a hook in the Render phase. Render sorts the cameras if needed, works out
 * matrices and bounds once per mesh renderer, lets the sources prepare, then runs DrawCamera for
 * each camera, which culls and submits to the Renderer between BeginFrame and EndFrame. The
 * per-renderer arrays share their indices with the renderer list, so that list must not change
 * while a frame is drawn. It also hands out shared meshes, materials and textures from caches.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/platform/Log.h>
#include <engine/render/Camera.h>
#include <engine/render/Light.h>
#include <engine/render/Material.h>
#include <engine/render/MaterialDesc.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>
#include <engine/render/MeshShape.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderEnvironment.h>
#include <engine/render/RenderSettings.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/RenderTexture.h>
#include <engine/render/RenderTextureAsset.h>
#include <engine/render/Texture.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "WorldBounds.h"

namespace engine {
namespace {

// Expired cache entries are swept whenever a cache doubles, so a long session that keeps
// making new shapes does not grow without bound, and no frame pays for a full sweep.
template <class Map>
void SweepExpired(Map& map, size_t& sweepAt) {
  if (map.size() < sweepAt) return;
  std::erase_if(map, [](const auto& kv) { return kv.second.expired(); });
  // The next sweep waits for twice the survivors, but at least 64 entries: 50 left gives 100, 10
  // left gives 64.
  sweepAt = std::max<size_t>(64, map.size() * 2);
}

template <class T>
void RemoveFrom(std::vector<T*>& v, T* item) {
  // Erasing keeps the order of the rest, which the lists with the latest item last depend on. A
  // missing item is ignored.
  auto it = std::find(v.begin(), v.end(), item);
  if (it != v.end()) v.erase(it);
}

}  // namespace

struct RenderSystem::Impl {
  World* world = nullptr;
  int hook = -1;
  std::vector<MeshRenderer*> renderers;
  std::vector<Camera*> cameras;  // drawing order once sorted
  bool camerasSorted = true;
  uint64_t enableCounter = 0;
  // The last entry is the one in use, so disabling it brings back the one enabled before it.
  std::vector<Light*> lights;             // most recently enabled last
  std::vector<RenderSettings*> settings;  // most recently enabled last
  std::vector<RenderSource*> sources;
  // Per renderer, filled once per frame and read by every camera.
  std::vector<Matrix4x4> worlds;
  std::vector<Bounds> bounds;
  // Flags per renderer slot: drawable means it has geometry this frame, seen means at least one
  // camera submitted it.
  std::vector<uint8_t> drawable, seen;
  // Submission count the current Renderer has been given room for.
  int reserved = 0;
  bool warnedNoCamera = false;
  // Weak entries let a mesh or material die with its last user; the cache alone does not keep it.
  std::unordered_map<std::string, std::weak_ptr<Mesh>> meshes;
  std::unordered_map<std::string, std::weak_ptr<Material>> materials;
  size_t meshSweepAt = 64, materialSweepAt = 64;
  // The textures are held by pointer, so the addresses given to materials survive a rehash of the
  // map.
  std::unordered_map<std::string, std::unique_ptr<Texture>> textures;  // null: failed to load
};

RenderSystem::RenderSystem() : _impl(std::make_unique<Impl>()) {
  // The world is remembered because the destructor must remove the hook from this one, whichever
  // is current by then.
  _impl->world = World::Current();
  _impl->hook = _impl->world->AddHook(FramePhase::Render, [this] { Render(); }, 0);
  _impl->renderers.reserve(1024);
  _impl->worlds.reserve(1024);
  _impl->bounds.reserve(1024);
  _impl->drawable.reserve(1024);
  _impl->seen.reserve(1024);
}

RenderSystem::~RenderSystem() {
  _impl->world->RemoveHook(_impl->hook);
  _renderer.reset();
}

RenderSystem& RenderSystem::Get() { return World::Current()->Extension<RenderSystem>(); }

void RenderSystem::AttachDevice(RenderDevice* device) {
  if (device == _device) return;
  // The old renderer holds a reference to its device, so it goes before the device is replaced.
  // Passing null just detaches.
  _renderer.reset();
  _device = device;
  // A new Renderer starts with its own default room, so the next frame has to reserve again.
  _impl->reserved = 0;
  if (device) _renderer = std::make_unique<Renderer>(*device);
}

// ------------------------------------------------------------------ registration

void RenderSystem::Add(MeshRenderer* r) {
  // A negative index means not registered, which makes a second Add harmless.
  if (r->_systemIndex >= 0) return;
  r->_systemIndex = static_cast<int>(_impl->renderers.size());
  _impl->renderers.push_back(r);
}

// Removes in constant time by moving the last renderer into the gap: taking B from A, B, C, D
// leaves A, D, C, and D gets index 1.
void RenderSystem::Remove(MeshRenderer* r) {
  int i = r->_systemIndex;
  auto& v = _impl->renderers;
  if (i < 0 || i >= static_cast<int>(v.size()) || v[i] != r) return;
  v[i] = v.back();
  v[i]->_systemIndex = i;
  v.pop_back();
  // This must come last: when r is itself the last entry, the line above has just written its old
  // index back.
  r->_systemIndex = -1;
}

void RenderSystem::Add(Camera* c) {
  if (std::find(_impl->cameras.begin(), _impl->cameras.end(), c) != _impl->cameras.end()) return;
  // A rising number that breaks ties between cameras of equal depth. It is handed out anew each
  // time a camera is added.
  c->_enableOrder = ++_impl->enableCounter;
  _impl->cameras.push_back(c);
  _impl->camerasSorted = false;
}

void RenderSystem::Remove(Camera* c) { RemoveFrom(_impl->cameras, c); }

void RenderSystem::CameraDepthChanged() { _impl->camerasSorted = false; }

void RenderSystem::Add(Light* l) {
  // Removing first means that adding a light again makes it the latest one.
  RemoveFrom(_impl->lights, l);
  _impl->lights.push_back(l);
}

void RenderSystem::Remove(Light* l) { RemoveFrom(_impl->lights, l); }

void RenderSystem::Add(RenderSettings* s) {
  RemoveFrom(_impl->settings, s);
  _impl->settings.push_back(s);
}

void RenderSystem::Remove(RenderSettings* s) { RemoveFrom(_impl->settings, s); }

void RenderSystem::Add(RenderSource* s) {
  if (std::find(_impl->sources.begin(), _impl->sources.end(), s) == _impl->sources.end()) _impl->sources.push_back(s);
}

void RenderSystem::Remove(RenderSource* s) { RemoveFrom(_impl->sources, s); }

Camera* RenderSystem::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : _impl->cameras) {
    if (c->targetTexture()) continue;
    // The greatest depth wins, and among equals the camera enabled first. The list is searched in
    // full, so the answer does not wait for the next sort.
    if (!best || c->depth() > best->depth() || (c->depth() == best->depth() && c->_enableOrder < best->_enableOrder))
      best = c;
  }
  return best;
}

Light* RenderSystem::light() const { return _impl->lights.empty() ? nullptr : _impl->lights.back(); }

RenderSettings* RenderSystem::settings() const {
  return _impl->settings.empty() ? nullptr : _impl->settings.back();
}

// ------------------------------------------------------------------ shared resources

std::shared_ptr<Mesh> RenderSystem::SharedMesh(const MeshShape& shape) {
  std::string key = shape.Key();
  auto it = _impl->meshes.find(key);
  if (it != _impl->meshes.end())
    if (auto live = it->second.lock()) return live;
  // The sweep may erase the entry that it points to, so the new mesh is stored by key and not
  // through the iterator. An expired entry for the same key is overwritten.
  SweepExpired(_impl->meshes, _impl->meshSweepAt);
  auto mesh = std::make_shared<Mesh>(shape.Build());
  _impl->meshes[key] = mesh;
  return mesh;
}

std::shared_ptr<Material> RenderSystem::SharedMaterial(const MaterialDesc& desc) {
  std::string key = desc.Key();
  auto it = _impl->materials.find(key);
  if (it != _impl->materials.end())
    if (auto live = it->second.lock()) return live;
  SweepExpired(_impl->materials, _impl->materialSweepAt);
  auto material = std::make_shared<Material>(desc.ToMaterial());
  // A render texture takes precedence over a file name. The material keeps a plain pointer, so the
  // asset has to outlive it.
  if (desc.renderTexture) material->texture = &desc.renderTexture->texture().texture();
  else if (!desc.texture.empty()) material->texture = LoadTexture(desc.texture);
  _impl->materials[key] = material;
  return material;
}

const Texture* RenderSystem::LoadTexture(const std::string& contentFile) {
  auto it = _impl->textures.find(contentFile);
  // A null entry is a hit as well, so a file that failed is neither read nor reported again.
  if (it != _impl->textures.end()) return it->second.get();
  auto texture = std::make_unique<Texture>();
  std::string error;
  if (!texture->LoadPng(Resources::ContentFile(contentFile), &error)) {
    Log::Error("RenderSystem: cannot load the texture '" + contentFile + "': " + error);
    texture.reset();
  } else {
    texture->SetWrap(TextureWrap::Repeat);  // mesh textures tile (road markings, facades)
  }
  return (_impl->textures[contentFile] = std::move(texture)).get();
}

// ------------------------------------------------------------------ drawing

void RenderSystem::Render() {
  // Reset before the early return, so the stats read zero while no device is attached.
  _stats = {};
  if (!_device || !_renderer) return;
  Impl& s = *_impl;
  if (!s.camerasSorted) {
    // Render-texture cameras first, so screen cameras can show what they drew; then depth.
    std::stable_sort(s.cameras.begin(), s.cameras.end(), [](const Camera* a, const Camera* b) {
      bool ta = a->targetTexture() != nullptr, tb = b->targetTexture() != nullptr;
      if (ta != tb) return ta;
      if (a->depth() != b->depth()) return a->depth() < b->depth();
      return a->_enableOrder < b->_enableOrder;
    });
    s.camerasSorted = true;
  }

  const size_t n = s.renderers.size();
  s.worlds.resize(n);
  s.bounds.resize(n);
  s.drawable.assign(n, 0);
  s.seen.assign(n, 0);
  int submissions = 0;
  for (size_t i = 0; i < n; ++i) {
    MeshRenderer* r = s.renderers[i];
    // Done on first use here, so DrawCamera can rely on the resolved list.
    if (!r->_materialsResolved) r->ResolveMaterials();
    const Mesh* mesh = r->_mesh.get();
    // The slot stays marked as not drawable, and its matrix and bounds may be left over from
    // another frame.
    if (!mesh || mesh->vertexCount() == 0 || mesh->submeshCount() == 0) continue;
    s.drawable[i] = 1;
    s.worlds[i] = r->transform()->localToWorldMatrix();
    s.bounds[i] = detail::TransformBounds(mesh->bounds(), s.worlds[i]);
    submissions += mesh->submeshCount();
  }
  // Doubling gives headroom: 1500 submissions reserve 3000, and nothing is reserved again until a
  // frame has more than that.
  if (submissions > s.reserved) {
    s.reserved = submissions * 2;
    _renderer->Reserve(s.reserved);
  }

  // Once per frame and before the first camera, as each camera submits from what was prepared.
  for (RenderSource* source : s.sources) source->PrepareFrame();
  bool screenDrawn = false;
  for (Camera* c : s.cameras) {
    DrawCamera(*c);
    if (!c->targetTexture()) screenDrawn = true;
  }
  if (!screenDrawn) {
    if (!s.warnedNoCamera)
      Log::Warning("RenderSystem: no enabled camera draws to the screen; it stays black");
    s.warnedNoCamera = true;
    // Nothing films the screen: show black rather than whatever the last frame left.
    RenderEnvironment black;
    black.sky = SkyMode::Color;
    black.skyTop = Color::black();
    _renderer->BeginFrame(Matrix4x4::identity(), Matrix4x4::identity(), black);
    _renderer->EndFrame();
  }
  // Counts renderers that no camera submitted, whether the frustum or the layer mask left them
  // out.
  for (size_t i = 0; i < n; ++i)
    if (s.drawable[i] && !s.seen[i]) ++_stats.culled;
}

void RenderSystem::DrawCamera(Camera& camera) {
  Impl& s = *_impl;
  CameraProjection projection = camera.projection();
  Frustum frustum = projection.frustum();

  RenderEnvironment env;
  // A depth-only camera leaves the colour alone, so it draws over what earlier cameras put there.
  env.sky = camera.clear() == CameraClear::Gradient ? SkyMode::Gradient
            : camera.clear() == CameraClear::DepthOnly ? SkyMode::None
                                                       : SkyMode::Color;
  env.skyTop = camera.backgroundColor();
  env.skyBottom = camera.skyBottomColor();
  if (Light* l = light()) {
    env.light.direction = l->direction();
    env.light.color = l->color();
    env.light.intensity = l->intensity();
    env.ambient = l->ambient();
  }
  if (RenderSettings* rs = settings()) {
    // Settings come after the light, so their ambient replaces the light's.
    env.ambient = rs->ambient();
    env.fog.enabled = rs->fog();
    env.fog.color = rs->fogColor();
    env.fog.start = rs->fogStart();
    env.fog.end = rs->fogEnd();
  }

  _renderer->BeginFrame(projection.view(), projection.projection(), env, camera.targetTexture());
  const int mask = camera.cullingMask();
  for (size_t i = 0; i < s.renderers.size(); ++i) {
    if (!s.drawable[i]) continue;
    MeshRenderer* r = s.renderers[i];
    int layer = r->gameObject()->layer;
    // Layer 3 is tested against bit 8 of the mask. A layer outside 0 to 31 has no bit and passes
    // for each camera.
    if (layer >= 0 && layer < 32 && !(mask & (1 << layer))) continue;
    if (!frustum.Intersects(s.bounds[i])) continue;
    s.seen[i] = 1;
    const Mesh& mesh = *r->_mesh;
    const int materials = static_cast<int>(r->_resolved.size());
    // Submeshes beyond the material list reuse the last one: four submeshes with two materials
    // take 0, 1, 1, 1. This relies on ResolveMaterials leaving at least one entry.
    for (int sub = 0; sub < mesh.submeshCount(); ++sub)
      _renderer->Submit(mesh, sub, *r->_resolved[std::min(sub, materials - 1)], s.worlds[i]);
  }
  // The sources must submit before EndFrame, because the Renderer ignores submissions outside a
  // frame.
  for (RenderSource* source : s.sources) source->SubmitTo(*_renderer, frustum, mask);
  _renderer->EndFrame();

  // EndFrame publishes these numbers, so they are read after it and summed over the cameras.
  const FrameStats& f = _renderer->stats();
  _stats.drawCalls += f.drawCalls;
  _stats.batches += f.batches;
  _stats.instances += f.instances;
  _stats.triangles += f.triangles;
  ++_stats.cameras;
}

}  // namespace engine
