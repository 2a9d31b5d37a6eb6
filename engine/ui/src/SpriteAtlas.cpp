/*
 * Makes one Sprite for each named entry when loaded and finds them by name. The sprites point back
 * to the atlas, which loads its PNG on first request and keeps it, so they share one texture.
 */
#include <engine/ui/SpriteAtlas.h>

#include <engine/core/Resources.h>
#include <engine/platform/Log.h>
#include <engine/render/Texture.h>
#include <engine/ui/Sprite.h>

namespace engine {

SpriteAtlas::SpriteAtlas() = default;
SpriteAtlas::~SpriteAtlas() = default;

void SpriteAtlas::Fields(FieldVisitor& f) {
  f("_texture", _texturePath)("_width", _width)("_height", _height)("_sprites", _sprites);
}

void SpriteAtlas::OnLoaded() {
  // Destroys the sprites of an earlier load, so pointers that Find returned before are no longer
  // valid.
  _made.clear();
  for (const auto& e : _sprites) {
    auto s = std::make_unique<Sprite>();
    s->SetName(e.name);
    s->_rectPixels = e.rect;
    s->_border = e.border;
    s->_textureWidth = _width;
    s->_textureHeight = _height;
    s->_owner = this;
    _made.push_back(std::move(s));
  }
}

Sprite* SpriteAtlas::Find(const std::string& name) const {
  // _made is filled in the order of _sprites, so one index serves both. With duplicate names the
  // first entry wins.
  for (size_t i = 0; i < _sprites.size() && i < _made.size(); ++i)
    if (_sprites[i].name == name) {
      return _made[i].get();
    }
  Log::Error("SpriteAtlas " + assetPath() + ": no sprite '" + name + "'");
  return nullptr;
}

const Texture* SpriteAtlas::texture() const {
  if (_texture) return _texture.get();
  if (_loadFailed) return nullptr;
  auto t = std::make_unique<Texture>();
  std::string error;
  if (!t->LoadPng(Resources::ContentFile(_texturePath), &error)) {
    Log::Error("SpriteAtlas " + assetPath() + ": " + error);
    _loadFailed = true;
    return nullptr;
  }
  _texture = std::move(t);
  return _texture.get();
}

}  // namespace engine

using engine::SpriteAtlas;
ENGINE_REGISTER_ASSET(SpriteAtlas)
