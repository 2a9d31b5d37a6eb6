#pragma once
// A render target named in content, so a camera can draw into it and materials can sample
// it by path: {"kind": "asset", "type": "RenderTextureAsset", "fields": {"_width": 320, "_height": 568}}.
#include <engine/core/Assets.h>
#include <engine/render/fwd.h>

#include <memory>

namespace engine {

class RenderTextureAsset final : public DataAsset {
  ENGINE_TYPE(RenderTextureAsset)
 public:
  RenderTextureAsset();
  ~RenderTextureAsset() override;
  void Fields(FieldVisitor& f) override { f("_width", _width)("_height", _height); }

  /// Made on first use at the asset's size (pixels; at least 1).
  RenderTexture& texture();
  int width() const { return _width; }
  int height() const { return _height; }

 private:
  int _width = 256;
  int _height = 256;
  std::unique_ptr<RenderTexture> _texture;
};

}  // namespace engine
