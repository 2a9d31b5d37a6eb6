#pragma once
// A sprite (or plain colour) filling the element's rectangle: stretched, nine-sliced by
// the sprite's border, or partly filled (progress bars, radial timers). Named UIImage
// because engine::Image is the pixel buffer of the renderer.
#include <engine/core/Assets.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/Sprite.h>
#include <engine/ui/UIGraphic.h>

namespace engine {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial360 = 2 };
/// Where filling starts. Horizontal: Left, Right. Vertical: Bottom, Top.
/// Radial360: the edge the sweep starts from, Bottom, Right, Top or Left.
enum class FillOrigin { Bottom = 0, Right = 1, Top = 2, Left = 3 };

class UIImage final : public UIGraphic {
  ENGINE_TYPE(UIImage)

 public:
  Sprite* sprite() const { return _sprite.get(); }
  void SetSprite(Sprite* sprite);
  ImageType type() const { return _type; }
  void SetType(ImageType t) { _type = t; }
  FillMethod fillMethod() const { return _fillMethod; }
  void SetFillMethod(FillMethod m) { _fillMethod = m; }
  FillOrigin fillOrigin() const { return _fillOrigin; }
  void SetFillOrigin(FillOrigin o) { _fillOrigin = o; }
  /// 0..1: how much of a Filled image shows.
  float fillAmount() const { return _fillAmount; }
  void SetFillAmount(float amount);
  /// Radial fills sweep clockwise unless this is false.
  bool fillClockwise() const { return _fillClockwise; }
  void SetFillClockwise(bool cw) { _fillClockwise = cw; }
  /// Keeps the sprite's aspect inside the rectangle (Simple and Filled).
  bool preserveAspect() const { return _preserveAspect; }
  void SetPreserveAspect(bool on) { _preserveAspect = on; }
  /// Resizes the rectangle to the sprite's size in canvas units.
  void SetNativeSize();

  void BuildQuads(std::vector<UIQuad>& out) override;
  const Texture* mainTexture() const override;
  void Fields(FieldVisitor& f) override;

 private:
  AssetRef<Sprite> _sprite;
  ImageType _type = ImageType::Simple;
  FillMethod _fillMethod = FillMethod::Horizontal;
  FillOrigin _fillOrigin = FillOrigin::Left;
  float _fillAmount = 1.0f;
  bool _fillClockwise = true;
  bool _preserveAspect = false;
};

}  // namespace engine
