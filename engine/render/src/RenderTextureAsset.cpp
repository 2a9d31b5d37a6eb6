/*
 * Asset that creates its render texture on first request, at least 1x1.
 */
#include <engine/render/RenderTexture.h>
#include <engine/render/RenderTextureAsset.h>

#include <algorithm>

namespace engine {

// Defaulted here, where RenderTexture is a complete type, as destroying the owned pointer
// requires.
RenderTextureAsset::RenderTextureAsset() = default;
RenderTextureAsset::~RenderTextureAsset() = default;

RenderTexture& RenderTextureAsset::texture() {
  if (!_texture) _texture = std::make_unique<RenderTexture>(std::max(1, _width), std::max(1, _height));
  return *_texture;
}

}  // namespace engine

using engine::RenderTextureAsset;
ENGINE_REGISTER_ASSET(RenderTextureAsset)
