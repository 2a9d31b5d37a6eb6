#pragma once
// A whole texture (a video frame, a render texture, a downloaded picture) with a uv
// rectangle, rather than a sprite.
#include <engine/core/TypeRegistry.h>
#include <engine/ui/UIGraphic.h>

#include <memory>
#include <string>

namespace engine {

class RawImage final : public UIGraphic {
  ENGINE_TYPE(RawImage)

 public:
  RawImage();
  ~RawImage() override;
  /// A texture owned elsewhere; it must outlive every frame that draws it.
  void SetTexture(const Texture* texture) { _external = texture; }
  const Texture* mainTexture() const override;
  /// Texture space: (0, 0, 1, 1) shows all of it.
  Rect uvRect() const { return _uvRect; }
  void SetUvRect(Rect uv) { _uvRect = uv; }

  void BuildQuads(std::vector<UIQuad>& out) override;
  void Fields(FieldVisitor& f) override;

 private:
  std::string _texturePath;  // optional PNG under content/, read on first draw
  Rect _uvRect{0, 0, 1, 1};
  const Texture* _external = nullptr;
  mutable std::unique_ptr<Texture> _own;
  mutable bool _loadFailed = false;
};

}  // namespace engine
