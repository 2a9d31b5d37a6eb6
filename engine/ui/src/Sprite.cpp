/*
 * Describes a bordered pixel rectangle of a texture and converts it to uv. The texture comes from
 * the first source present: an external one, the owning atlas, the referenced atlas, then a PNG
 * loaded on first request. For a referenced atlas, OnLoaded copies rectangle, border and texture
 * size from the entry with the sprite's name, so uv() can work without loading the image.
 */
#include <engine/ui/Sprite.h>

#include <engine/core/Resources.h>
#include <engine/platform/Log.h>
#include <engine/render/Texture.h>
#include <engine/ui/SpriteAtlas.h>

namespace engine {

Sprite::Sprite() = default;
Sprite::~Sprite() = default;

Sprite::Sprite(const Texture* texture, Rect pixelRect, Vector4 border)
    : _rectPixels{pixelRect.x, pixelRect.y, pixelRect.width, pixelRect.height}, _border(border), _external(texture) {
  if (texture) _textureWidth = texture->width(), _textureHeight = texture->height();
}

void Sprite::Fields(FieldVisitor& f) {
  f("_texture", _texturePath)("_atlas", _atlas)("_name", _name)("_rect", _rectPixels)("_border", _border)(
      "_pixelsPerUnit", _pixelsPerUnit);
}

void Sprite::OnLoaded() {
  if (!_atlas) return;
  for (const auto& e : _atlas->entries()) {
    if (e.name != _name) continue;
    _rectPixels = e.rect;
    _border = e.border;
    _textureWidth = _atlas->width();
    _textureHeight = _atlas->height();
    return;
  }
  // Reached when no entry matched; the rectangle and border keep the values they had.
  Log::Error("Sprite " + assetPath() + ": the atlas " + _atlas.path() + " has no sprite '" + _name + "'");
}

const Texture* Sprite::texture() const {
  if (_external) return _external;
  if (_owner) return _owner->texture();
  if (_atlas) return _atlas->texture();
  if (_own) return _own.get();
  if (_loadFailed || _texturePath.empty()) return nullptr;
  auto t = std::make_unique<Texture>();
  std::string error;
  if (!t->LoadPng(Resources::ContentFile(_texturePath), &error)) {
    Log::Error("Sprite " + assetPath() + ": " + error);
    _loadFailed = true;
    return nullptr;
  }
  _own = std::move(t);
  return _own.get();
}

Rect Sprite::rect() const {
  // A rectangle without positive width and height stands for the whole texture, whose size may
  // require loading it.
  if (_rectPixels.z > 0 && _rectPixels.w > 0) return {_rectPixels.x, _rectPixels.y, _rectPixels.z, _rectPixels.w};
  const Texture* t = texture();
  return t ? Rect{0, 0, static_cast<float>(t->width()), static_cast<float>(t->height())} : Rect{};
}

Rect Sprite::uv() const {
  if (!(_rectPixels.z > 0 && _rectPixels.w > 0)) return {0, 0, 1, 1};
  float w = static_cast<float>(_textureWidth), h = static_cast<float>(_textureHeight);
  if (w <= 0 || h <= 0) {
    const Texture* t = texture();
    if (!t) return {0, 0, 1, 1};
    w = static_cast<float>(t->width());
    h = static_cast<float>(t->height());
  }
  // Rows are counted from the top in pixels, from the bottom in uv.
  Rect r = rect();
  // In a texture 256 high, a rectangle at y 0 with height 64 starts at v = 1 - 64 / 256 = 0.75.
  return {r.x / w, 1.0f - (r.y + r.height) / h, r.width / w, r.height / h};
}

}  // namespace engine

using engine::Sprite;
ENGINE_REGISTER_ASSET(Sprite)
