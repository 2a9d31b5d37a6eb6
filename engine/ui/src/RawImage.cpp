/*
 * Draws one texture as a single quad that fills the element's rectangle. An external texture takes
 * precedence; otherwise the PNG at _texturePath is loaded on first request and kept.
 */
#include <engine/ui/RawImage.h>

#include <engine/core/Resources.h>
#include <engine/platform/Log.h>
#include <engine/render/Texture.h>
#include <engine/ui/RectTransform.h>

namespace engine {

RawImage::RawImage() = default;
RawImage::~RawImage() = default;

void RawImage::Fields(FieldVisitor& f) {
  UIGraphic::Fields(f);
  // The visitor works on a Vector4 and may write to it, so the value is copied back afterwards.
  Vector4 uv{_uvRect.x, _uvRect.y, _uvRect.width, _uvRect.height};
  f("_texture", _texturePath)("_uvRect", uv);
  _uvRect = {uv.x, uv.y, uv.z, uv.w};
}

const Texture* RawImage::mainTexture() const {
  if (_external) return _external;
  if (_own) return _own.get();
  if (_loadFailed || _texturePath.empty()) return nullptr;
  auto t = std::make_unique<Texture>();
  std::string error;
  if (!t->LoadPng(Resources::ContentFile(_texturePath), &error)) {
    Log::Error("RawImage " + gameObject()->path() + ": " + error);
    // Remembered so that later requests neither read the file nor log the error again.
    _loadFailed = true;
    return nullptr;
  }
  _own = std::move(t);
  return _own.get();
}

void RawImage::BuildQuads(std::vector<UIQuad>& out) {
  Rect r = rectTransform()->rect();
  if (r.width <= 0 || r.height <= 0) return;
  out.push_back({{r.x, r.y}, {r.width, 0}, {0, r.height}, _uvRect, Color::white()});
}

}  // namespace engine

using engine::RawImage;
ENGINE_REGISTER_COMPONENT(RawImage)
