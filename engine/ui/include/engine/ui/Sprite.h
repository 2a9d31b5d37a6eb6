#pragma once
// A region of a texture with a nine-slice border: either a rectangle of a PNG
// ({"_texture": "ui/icons.png", "_rect": [x, y, w, h], "_border": [l, b, r, t]}, pixels,
// x and y from the top-left), or a named entry of a sprite atlas
// ({"_atlas": "ui/icons", "_name": "coin"}). The texture is read on first use, so
// headless runs never decode an image they do not draw.
#include <engine/core/Assets.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Application.h>
#include <engine/render/fwd.h>

#include <memory>
#include <string>

namespace engine {

class SpriteAtlas;

class Sprite final : public DataAsset {
  ENGINE_TYPE(Sprite)

 public:
  Sprite();
  ~Sprite() override;
  /// A sprite over a texture owned elsewhere (code-made icons, render textures).
  Sprite(const Texture* texture, Rect pixelRect, Vector4 border = {});

  /// Null when the image cannot be read (logged once).
  const Texture* texture() const;
  /// Pixels, top-left origin; the whole texture when the asset gives no rectangle.
  Rect rect() const;
  /// Left, bottom, right, top insets in pixels for sliced drawing.
  Vector4 border() const { return _border; }
  /// The rectangle in the texture's uv space (bottom-left origin).
  Rect uv() const;
  /// Pixels per canvas unit at which the sprite has its native size (1 by default).
  float pixelsPerUnit() const { return _pixelsPerUnit; }

  void Fields(FieldVisitor& f) override;
  void OnLoaded() override;

 private:
  friend class SpriteAtlas;
  std::string _texturePath;
  AssetRef<SpriteAtlas> _atlas;
  std::string _name;
  Vector4 _rectPixels;  // x, y, w, h
  Vector4 _border;
  float _pixelsPerUnit = 1.0f;

  const Texture* _external = nullptr;
  const SpriteAtlas* _owner = nullptr;  // sprites made by an atlas for Find
  mutable std::unique_ptr<Texture> _own;
  mutable bool _loadFailed = false;
  int _textureWidth = 0, _textureHeight = 0;  // known up front for atlas entries
};

}  // namespace engine
