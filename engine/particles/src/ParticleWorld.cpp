/*
 * Keeps the registered particle systems of one world, steps them late in the update and draws them
 * in the render phase. The constructor hooks both passes into the world. A system that reports its
 * end while being stepped is queued, and its stop action runs once the loop is over. Rendering
 * checks for a device, a camera and something to show, then sends one billboard per particle to a
 * shared batch. Each registered system stores its own index in the list, so adding, removing and
 * teardown must keep the two in step.
 */
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/particles/ParticleWorld.h>
#include <engine/render/Camera.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderDevice.h>
#include <engine/render/RenderSystem.h>
#include <engine/render/Texture.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// After the 3D pass (order 0), below the interface (100).
constexpr int kRenderOrder = 10;
// Before the audio update, after any module's own late work at the default order.
constexpr int kSimulateOrder = 50;

// The default particle: a white dot fading out from its centre.
std::unique_ptr<Texture> MakeDot() {
  constexpr int n = 32;
  std::vector<uint8_t> rgba(n * n * 4);
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // Samples at texel centres, mapped to -1..1: x = 0 gives -0.96875 and x = 31 gives 0.96875,
      // so the dot is symmetric.
      float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
      // Corners lie further out than 1; the clamp gives them alpha 0 instead of letting the
      // falloff curve rise again.
      float r = std::min(std::sqrt(dx * dx + dy * dy), 1.0f);
      float a = 1.0f - r * r * (3 - 2 * r);  // smoothstep falloff
      uint8_t* p = &rgba[(y * n + x) * 4];
      p[0] = p[1] = p[2] = 255;
      p[3] = static_cast<uint8_t>(std::lround(a * 255));
    }
  auto t = std::make_unique<Texture>();
  t->SetRgba(n, n, rgba.data());
  return t;
}

}  // namespace

struct ParticleWorld::Impl {
  World* world = nullptr;
  int simulateHook = -1;
  int renderHook = -1;
  std::unique_ptr<QuadBatch> batch;
  // The device `batch` was built on; Render compares it to know when the batch must be rebuilt.
  RenderDevice* batchDevice = nullptr;
  std::unique_ptr<Texture> dot;
};

ParticleWorld::ParticleWorld() : _impl(std::make_unique<Impl>()) {
  _impl->world = World::Current();
  _systems.reserve(256);
  _finished.reserve(64);
  _impl->simulateHook = _impl->world->AddHook(FramePhase::LateUpdate, [this] { Simulate(); }, kSimulateOrder);
  _impl->renderHook = _impl->world->AddHook(FramePhase::Render, [this] { Render(); }, kRenderOrder);
}

// The hooks capture `this`, so they have to go before the object does. Systems still listed are
// marked unregistered.
ParticleWorld::~ParticleWorld() {
  _impl->world->RemoveHook(_impl->simulateHook);
  _impl->world->RemoveHook(_impl->renderHook);
  for (ParticleSystem* s : _systems) s->_slot = -1;
}

ParticleWorld& ParticleWorld::Get() { return World::Current()->Extension<ParticleWorld>(); }

void ParticleWorld::Add(ParticleSystem* system) {
  // A slot of 0 or more means already listed, so adding twice has no effect.
  if (system->_slot >= 0) return;
  system->_slot = static_cast<int>(_systems.size());
  _systems.push_back(system);
}

void ParticleWorld::Remove(ParticleSystem* system) {
  int slot = system->_slot;
  if (slot < 0) return;
  // Keep the order, so systems draw in the order they were enabled.
  _systems.erase(_systems.begin() + slot);
  // Everything behind the gap moved down by one: removing slot 1 of four turns slots 2 and 3 into
  // 1 and 2.
  for (size_t i = slot; i < _systems.size(); ++i) _systems[i]->_slot = static_cast<int>(i);
  system->_slot = -1;
  // A system that leaves while its stop action is pending must not be reached through the queue
  // later.
  std::erase(_finished, system);
}

int ParticleWorld::particleCount() const {
  int n = 0;
  for (const ParticleSystem* s : _systems) n += s->particleCount();
  return n;
}

void ParticleWorld::Simulate() {
  _simulating = true;
  float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
  // Indexing with a fresh size check survives the list growing: a system added during the pass is
  // stepped in it too.
  for (size_t i = 0; i < _systems.size(); ++i) {
    ParticleSystem* s = _systems[i];
    s->Simulate(s->_settings.useUnscaledTime ? unscaled : scaled);
  }
  _simulating = false;
  // Stop actions change the list (a disabled system leaves it), so they wait until here.
  while (!_finished.empty()) {
    ParticleSystem* s = _finished.back();
    // Popped before the action runs, because the action may lead to Remove, which edits this same
    // queue.
    _finished.pop_back();
    RunStopAction(s);
  }
}

void ParticleWorld::Finished(ParticleSystem* system) {
  if (_simulating) _finished.push_back(system);
  else RunStopAction(system);
}

void ParticleWorld::RunStopAction(ParticleSystem* system) {
  switch (system->_settings.stopAction) {
    case ParticleStopAction::None:
      break;
    case ParticleStopAction::Disable:
      system->gameObject()->SetActive(false);
      break;
    case ParticleStopAction::Destroy:
      engine::Destroy(system->gameObject());
      break;
  }
}

const Texture* ParticleWorld::TextureFor(ParticleSystem& s) {
  if (!s._textureResolved) {
    // Set before the attempt, so a missing render system or a failed load is not retried every
    // frame; the dot stands in.
    s._textureResolved = true;
    s._texture = nullptr;
    if (!s._settings.texture.empty())
      if (auto* rs = _impl->world->FindExtension<RenderSystem>()) s._texture = rs->LoadTexture(s._settings.texture);
  }
  if (s._texture) return s._texture;
  if (!_impl->dot) _impl->dot = MakeDot();
  return _impl->dot.get();
}

void ParticleWorld::Draw(QuadBatch& batch, const Matrix4x4& view, const Matrix4x4& projection) {
  _drawn = 0;
  batch.BeginWorld(view, projection);
  const Rect whole{0, 0, 1, 1};
  for (ParticleSystem* s : _systems) {
    if (!s->_renderInWorld || s->_particles.empty()) continue;
    batch.SetBlend(s->_settings.blend == ParticleBlend::Additive ? QuadBlend::Additive : QuadBlend::Alpha);
    const Texture* texture = TextureFor(*s);
    bool local = s->_settings.simulationSpace == ParticleSpace::Local;
    const Matrix4x4& toWorld = s->transform()->localToWorldMatrix();
    for (const Particle& p : s->_particles) {
      // Only local-space positions follow the emitter's transform; the particle size is passed on
      // unscaled in both cases.
      Vector3 at = local ? toWorld.MultiplyPoint(p.position) : p.position;
      batch.DrawBillboard(texture, at, {p.size, p.size}, p.rotation, whole, p.color);
    }
    _drawn += s->particleCount();
  }
  batch.End();
}

void ParticleWorld::Render() {
  // Cleared first, so the early returns below leave a count of zero rather than the last frame's.
  _drawn = 0;
  auto* rs = _impl->world->FindExtension<RenderSystem>();
  RenderDevice* device = rs ? rs->device() : nullptr;
  if (!device || !device->hasGpu()) return;
  Camera* camera = Camera::main();
  if (!camera) return;
  bool any = std::any_of(_systems.begin(), _systems.end(),
                         [](const ParticleSystem* s) { return s->_renderInWorld && !s->_particles.empty(); });
  if (!any) return;
  if (!_impl->batch || _impl->batchDevice != device) {
    _impl->batch = std::make_unique<QuadBatch>(*device);
    _impl->batchDevice = device;
  }
  CameraProjection view = camera->projection();
  Draw(*_impl->batch, view.view(), view.projection());
}

}  // namespace engine
