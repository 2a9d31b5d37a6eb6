#pragma once
// One texture holding many sprites, listed by name with their rectangles and borders
// (what tools/spritegen writes as content/ui/icons.json beside icons.png).
#include <engine/core/Assets.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/render/fwd.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Sprite;

struct SpriteAtlasEntry {
  std::string name;
  Vector4 rect;    ///< x, y, width, height in pixels from the top-left.
  Vector4 border;  ///< left, bottom, right, top insets in pixels.
  void Fields(FieldVisitor& f) { f("name", name)("rect", rect)("border", border); }
};

class SpriteAtlas final : public DataAsset {
  ENGINE_TYPE(SpriteAtlas)

 public:
  SpriteAtlas();
  ~SpriteAtlas() override;

  /// The sprite of that name, owned by the atlas; null (logged) when there is none.
  Sprite* Find(const std::string& name) const;
  const std::vector<SpriteAtlasEntry>& entries() const { return _sprites; }
  /// Read on first use; null when the image cannot be read (logged once).
  const Texture* texture() const;
  int width() const { return _width; }
  int height() const { return _height; }
  const std::string& texturePath() const { return _texturePath; }

  void Fields(FieldVisitor& f) override;
  void OnLoaded() override;

 private:
  std::string _texturePath;
  int _width = 0, _height = 0;
  std::vector<SpriteAtlasEntry> _sprites;
  std::vector<std::unique_ptr<Sprite>> _made;
  mutable std::unique_ptr<Texture> _texture;
  mutable bool _loadFailed = false;
};

}  // namespace engine
