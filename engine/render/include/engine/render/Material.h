#pragma once
// How a submesh looks. A material is an identity: batches group by it, so share one object
// between everything that looks the same, and copy it (a copy gets its own id) to vary one.
#include <engine/math/Vector.h>

#include <cstdint>
#include <string_view>

namespace engine {

class Texture;

enum class Shading {
  Smooth,  ///< Interpolated vertex normals.
  Flat,    ///< One normal per triangle, whatever the mesh's normals (the low-poly look).
};

class Material {
 public:
  Material();
  explicit Material(Color color, Shading shading = Shading::Flat);
  Material(const Material& other);
  Material& operator=(const Material& other);

  Color color = Color::white();
  /// Multiplied with `color`; null samples white. Must outlive every frame that draws it.
  const Texture* texture = nullptr;
  Shading shading = Shading::Flat;
  /// Alpha-blended, drawn after every opaque batch, back to front, without writing depth.
  bool transparent = false;
  /// Ignores the light: full colour, like an emissive sign or a pick-up's glow.
  bool unlit = false;
  /// Far objects fade into the fog colour; off for overlays and skyboxes.
  bool fog = true;
  /// Draws back faces too (planes seen from below, flags).
  bool doubleSided = false;
  /// Added to the texture coordinates before sampling: scrolling water, moving belts.
  Vector2 textureOffset;

  /// The offset of a named texture slot; "_MainTex" is the one slot a material has, any
  /// other name reads as zero and is not written.
  Vector2 GetTextureOffset(std::string_view name) const;
  void SetTextureOffset(std::string_view name, Vector2 offset);

  uint32_t id() const { return _id; }

 private:
  uint32_t _id;
};

}  // namespace engine
