#pragma once
// Draws particle effects inside the interface, in canvas order: the ParticleSystem on this
// object and those on its children (unless a nearer UIParticles claims them), taken out of
// the world pass. Particle positions are read in the emitting object's local space, whose
// units under a canvas are canvas units; sizes are canvas units too, and the quads always
// face the screen. Each quad carries the particle's colour times the graphic's draw colour,
// so canvas groups above fade the effect like any image.
//
// Systems that name a texture draw it; the others draw `_sprite`, by default the soft dot
// of the interface atlas (ui/icons "dot").
#include <engine/core/Assets.h>
#include <engine/core/TypeRegistry.h>
#include <engine/particles/fwd.h>
#include <engine/ui/UIGraphic.h>

#include <vector>

namespace engine {

class UIParticles final : public UIGraphic {
  ENGINE_TYPE(UIParticles)

 public:
  UIParticles();
  ~UIParticles() override;

  /// Collects the systems to draw again (after systems were added below this object).
  void RefreshParticles();
  /// Systems drawn here, in hierarchy order.
  int systemCount() const { return static_cast<int>(_systems.size()); }
  ParticleSystem* systemAt(int index) const;

  /// Drawn for systems that name no texture; null means the atlas's dot.
  Sprite* sprite() const;
  void SetSprite(Sprite* sprite);

  /// Appends one quad per live particle of every active system, in canvas space (screen
  /// pixels for a screen canvas), coloured with the particle's colour times drawColor().
  void BuildCanvasQuads(std::vector<UIQuad>& out);
  void Populate(QuadBatch& batch) override;

  void Fields(FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;

 private:
  struct Entry {
    Ref<ParticleSystem> system;
    const Texture* texture = nullptr;  // the system's own, once resolved
    bool textureResolved = false;
  };
  template <class Emit>
  void ForEachQuad(bool resolveTextures, Emit&& emit);
  const Sprite* DefaultSprite() const;
  const Texture* TextureOf(Entry& entry) const;

  AssetRef<Sprite> _sprite;
  std::vector<Entry> _systems;
  mutable const Sprite* _dot = nullptr;
  mutable bool _dotLookedUp = false;
};

}  // namespace engine
