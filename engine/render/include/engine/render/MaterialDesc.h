#pragma once
// How a mesh slot should look, as scene files write it. The render system turns equal
// descriptions into one shared Material, so everything that looks the same batches together.
#include <engine/core/Assets.h>
#include <engine/render/Material.h>
#include <engine/render/RenderTextureAsset.h>

#include <string>

namespace engine {


struct MaterialDesc {
  Color color = Color::white();
  /// An image under the content folder ("textures/Road.png"); empty for none.
  std::string texture;
  /// Samples what a camera drew into this target instead of an image (video spots, mirrors).
  AssetRef<RenderTextureAsset> renderTexture;
  Shading shading = Shading::Flat;  ///< Written "flat" or "smooth".
  bool transparent = false;
  bool unlit = false;
  bool fog = true;
  bool doubleSided = false;

  void Fields(FieldVisitor& f);
  /// Equal for descriptions that make the same material.
  std::string Key() const;
  /// The material this describes, without its texture (the render system binds that).
  Material ToMaterial() const;
};

}  // namespace engine
