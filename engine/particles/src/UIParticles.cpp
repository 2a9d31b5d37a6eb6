#include <engine/particles/UIParticles.h>

#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Transform.h>
#include <engine/math/Mathf.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/platform/Log.h>
#include <engine/render/QuadBatch.h>
#include <engine/render/RenderSystem.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/SpriteAtlas.h>

#include <cmath>

namespace engine {
namespace {

constexpr const char* kAtlas = "ui/icons";
constexpr const char* kDot = "dot";
const Rect kWholeTexture{0, 0, 1, 1};

QuadBlend BlendOf(const ParticleSystem& s) {
  return s.settings().blend == ParticleBlend::Additive ? QuadBlend::Additive : QuadBlend::Alpha;
}

}  // namespace

UIParticles::UIParticles() {
  // Confetti and flying coins sit over buttons: they must not swallow taps.
  SetRaycastTarget(false);
}

UIParticles::~UIParticles() = default;

void UIParticles::Fields(FieldVisitor& f) {
  UIGraphic::Fields(f);
  f("_sprite", _sprite);
}

void UIParticles::OnCreated() { RefreshParticles(); }

void UIParticles::OnEnabled() {
  UIGraphic::OnEnabled();
  // Systems may have been added since the last look (objects built in code).
  RefreshParticles();
}

void UIParticles::RefreshParticles() {
  std::vector<Entry> previous = std::move(_systems);
  _systems.clear();
  for (ParticleSystem* ps : GetComponentsInChildren<ParticleSystem>(true)) {
    // A nested interface drawer owns the systems below it.
    if (ps->GetComponentInParent<UIParticles>(true) != this) continue;
    ps->SetRenderInWorld(false);
    Entry e;
    e.system = ps;
    for (const Entry& old : previous)
      if (old.system.get() == ps) e = old;
    _systems.push_back(e);
  }
}

ParticleSystem* UIParticles::systemAt(int index) const {
  return index >= 0 && index < systemCount() ? _systems[index].system.get() : nullptr;
}

Sprite* UIParticles::sprite() const { return _sprite.get(); }

void UIParticles::SetSprite(Sprite* sprite) { _sprite.Set(sprite, sprite ? sprite->assetPath() : std::string()); }

const Sprite* UIParticles::DefaultSprite() const {
  if (_sprite) return _sprite.get();
  if (!_dotLookedUp) {
    _dotLookedUp = true;
    std::string error;
    if (auto* atlas = Resources::LoadAt<SpriteAtlas>(kAtlas, &error)) _dot = atlas->Find(kDot);
    else Log::Error("UIParticles " + gameObject()->path() + ": no sprite atlas " + kAtlas + " (" + error +
                    "); particles draw as plain squares");
  }
  return _dot;
}

const Texture* UIParticles::TextureOf(Entry& entry) const {
  ParticleSystem* s = entry.system.get();
  if (!entry.textureResolved) {
    entry.textureResolved = true;
    // One load per world, shared with world-space effects of the same image.
    if (!s->settings().texture.empty()) entry.texture = RenderSystem::Get().LoadTexture(s->settings().texture);
  }
  if (entry.texture) return entry.texture;
  const Sprite* sprite = DefaultSprite();
  return sprite ? sprite->texture() : nullptr;
}

template <class Emit>
void UIParticles::ForEachQuad(bool resolveTextures, Emit&& emit) {
  const Color base = drawColor();
  for (Entry& entry : _systems) {
    ParticleSystem* s = entry.system.get();
    if (!s || !s->isActiveAndEnabled() || s->particles().empty()) continue;
    // Headless layouts never decode an image: only drawing resolves textures.
    const Texture* texture = resolveTextures ? TextureOf(entry) : nullptr;
    const bool ownTexture = !s->settings().texture.empty() && (!entry.textureResolved || entry.texture);
    Rect uv = kWholeTexture;
    if (!ownTexture)
      if (const Sprite* sprite = DefaultSprite()) uv = sprite->uv();
    Transform* t = s->transform();
    // Interface transforms are affine and the result is flattened: the x and y rows of
    // the matrix are all a particle needs (world-space particles already are in canvas space).
    const Matrix4x4& m = t->localToWorldMatrix();
    const bool local = s->settings().simulationSpace == ParticleSpace::Local;
    const Matrix4x4 toCanvas = local ? m : Matrix4x4::identity();
    // Sizes follow the emitter's scale (the canvas scale factor included), whatever its
    // rotation: a quad turned edge-on would vanish from a flat interface.
    const Vector3 scale = t->lossyScale();
    const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
    for (const Particle& p : s->particles()) {
      const Vector3& l = p.position;
      const Vector2 c{toCanvas.m[0][0] * l.x + toCanvas.m[1][0] * l.y + toCanvas.m[2][0] * l.z + toCanvas.m[3][0],
                      toCanvas.m[0][1] * l.x + toCanvas.m[1][1] * l.y + toCanvas.m[2][1] * l.z + toCanvas.m[3][1]};
      float a = p.rotation * Mathf::Deg2Rad, cs = std::cos(a), sn = std::sin(a);
      Vector2 ax{cs * p.size * sx, sn * p.size * sx};
      Vector2 ay{-sn * p.size * sy, cs * p.size * sy};
      UIQuad q;
      q.origin = {c.x - (ax.x + ay.x) * 0.5f, c.y - (ax.y + ay.y) * 0.5f};
      q.axisX = ax;
      q.axisY = ay;
      q.uv = uv;
      q.color = {base.r * p.color.r, base.g * p.color.g, base.b * p.color.b, base.a * p.color.a};
      emit(*s, texture, q);
    }
  }
}

void UIParticles::BuildCanvasQuads(std::vector<UIQuad>& out) {
  ForEachQuad(false, [&](const ParticleSystem&, const Texture*, const UIQuad& q) { out.push_back(q); });
}

void UIParticles::Populate(QuadBatch& batch) {
  const ParticleSystem* current = nullptr;
  ForEachQuad(true, [&](const ParticleSystem& s, const Texture* texture, const UIQuad& q) {
    if (&s != current) {
      current = &s;
      batch.SetBlend(BlendOf(s));
    }
    batch.DrawQuad(texture, {q.origin.x, q.origin.y, 0}, {q.axisX.x, q.axisX.y, 0}, {q.axisY.x, q.axisY.y, 0}, q.uv,
                   q.color);
  });
  // The graphics after this one expect the interface's usual blending.
  if (current) batch.SetBlend(QuadBlend::Alpha);
}

}  // namespace engine

using engine::UIParticles;
ENGINE_REGISTER_COMPONENT(UIParticles)
