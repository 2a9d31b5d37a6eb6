/*
 * Builds the quads that show a sprite, or a plain rectangle when there is none: whole, as nine
 * slices, or partly filled. BuildQuads takes the local rectangle, narrows it to the sprite's
 * proportions if asked, and then branches on the type. Mapper turns 0..1 coordinates into position
 * and uv together, so a partial fill reveals part of the picture instead of squeezing it. The
 * quads are white; the graphic's colour is multiplied in later.
 */
#include <engine/ui/UIImage.h>

#include <engine/core/Transform.h>
#include <engine/render/Texture.h>
#include <engine/ui/RectTransform.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kTau = 6.28318530717958647692f;

/// Maps a sub-rectangle given in 0..1 of the element onto its local rectangle and uv.
struct Mapper {
  Rect r, uv;
  UIQuad Quad(float x0, float y0, float x1, float y1) const {
    return {{r.x + x0 * r.width, r.y + y0 * r.height},
            {(x1 - x0) * r.width, 0},
            {0, (y1 - y0) * r.height},
            {uv.x + x0 * uv.width, uv.y + y0 * uv.height, (x1 - x0) * uv.width, (y1 - y0) * uv.height},
            Color::white()};
  }
};

Vector2 StartDirection(FillOrigin o) {
  switch (o) {
    case FillOrigin::Bottom: return {0, -1};
    case FillOrigin::Right: return {1, 0};
    case FillOrigin::Top: return {0, 1};
    case FillOrigin::Left: return {-1, 0};
  }
  return {0, 1};
}

/// Angle swept from `start` to `p` in the fill's direction, 0..2pi.
float Swept(Vector2 start, Vector2 p, bool clockwise) {
  // The cross and dot products give the signed angle from start, counter-clockwise positive, and
  // negative results wrap up by a full turn. From top to right is -90 degrees: 90 for a clockwise
  // fill, 270 for the other.
  float ccw = std::atan2(start.x * p.y - start.y * p.x, start.x * p.x + start.y * p.y);
  float a = clockwise ? -ccw : ccw;
  return a < 0 ? a + kTau : a;
}

/// A radial fill as horizontal bands: in each band the covered part of the row is one
/// or two runs between the band's edges and the crossings of the sweep's two rays.
void RadialQuads(const Mapper& m, float amount, FillOrigin origin, bool clockwise, int rows,
                 std::vector<UIQuad>& out) {
  const float sweep = amount * kTau;
  const Vector2 start = StartDirection(origin);
  const float endAngle = clockwise ? -sweep : sweep;  // counter-clockwise radians from start
  const float c = std::cos(endAngle), s = std::sin(endAngle);
  const Vector2 end{start.x * c - start.y * s, start.x * s + start.y * c};
  for (int j = 0; j < rows; ++j) {
    float y0 = static_cast<float>(j) / rows, y1 = static_cast<float>(j + 1) / rows;
    // Offset of the band's middle from the centre; the whole band is judged by this one row.
    // Angles are measured in the 0..1 square, so on a wide image a 45 degree ray still ends in the
    // corner.
    float dy = (y0 + y1) * 0.5f - 0.5f;
    float xs[4] = {0, 1, 0, 0};
    int n = 2;
    for (Vector2 d : {start, end}) {
      // A horizontal ray crosses no row, and a ray pointing up cannot cross a row below the
      // centre.
      if (std::fabs(d.y) < 1e-9f || dy / d.y <= 0) continue;
      float x = 0.5f + d.x * (dy / d.y);
      if (x > 0 && x < 1) xs[n++] = x;
    }
    for (int i = 1; i < n; ++i)  // at most four: insertion sort
      for (int k = i; k > 0 && xs[k] < xs[k - 1]; --k) std::swap(xs[k], xs[k - 1]);
    float runStart = -1;
    for (int k = 0; k + 1 < n; ++k) {
      float a = xs[k], b = xs[k + 1];
      if (b - a < 1e-6f) continue;
      // Between two crossings coverage cannot change, so the midpoint decides for the piece. With
      // a quarter clockwise from the top, an upper row splits at 0.5: the left middle lies at over
      // 270 degrees and is out, the right one under 90 and is in.
      bool in = Swept(start, {(a + b) * 0.5f - 0.5f, dy}, clockwise) <= sweep;
      if (in && runStart < 0) runStart = a;
      if (!in && runStart >= 0) {
        out.push_back(m.Quad(runStart, y0, a, y1));
        runStart = -1;
      }
    }
    if (runStart >= 0) out.push_back(m.Quad(runStart, y0, 1, y1));
  }
}

}  // namespace

void UIImage::Fields(FieldVisitor& f) {
  UIGraphic::Fields(f);
  f("_sprite", _sprite)("_type", _type)("_fillMethod", _fillMethod)("_fillOrigin", _fillOrigin)("_fillAmount",
                                                                                               _fillAmount)(
      "_fillClockwise", _fillClockwise)("_preserveAspect", _preserveAspect);
}

void UIImage::SetSprite(Sprite* sprite) { _sprite.Set(sprite, sprite ? sprite->assetPath() : std::string()); }

void UIImage::SetFillAmount(float amount) { _fillAmount = Mathf::Clamp01(amount); }

const Texture* UIImage::mainTexture() const { return _sprite ? _sprite->texture() : nullptr; }

void UIImage::SetNativeSize() {
  if (!_sprite) return;
  Rect px = _sprite->rect();
  float ppu = _sprite->pixelsPerUnit() > 0 ? _sprite->pixelsPerUnit() : 1.0f;
  RectTransform* rt = rectTransform();
  // Both anchors meet in one point, so the size delta is the size itself.
  rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
  rt->SetSizeDelta({px.width / ppu, px.height / ppu});
}

void UIImage::BuildQuads(std::vector<UIQuad>& out) {
  Rect r = rectTransform()->rect();
  // Also keeps the divisions by height and width below from meeting zero.
  if (r.width <= 0 || r.height <= 0) return;
  Rect uv = _sprite ? _sprite->uv() : Rect{0, 0, 1, 1};

  if (_preserveAspect && _sprite && _type != ImageType::Sliced) {
    Rect px = _sprite->rect();
    if (px.width > 0 && px.height > 0) {
      float aspect = px.width / px.height;
      Vector2 pivot = rectTransform()->pivot();
      // The spare room is shared out by the pivot: a square sprite in 200 by 100 becomes 100 wide
      // and moves right by 50 at pivot 0.5, by 0 at pivot 0.
      if (r.width / r.height > aspect) {
        float w = r.height * aspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
      } else {
        float h = r.width / aspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
      }
    }
  }
  const Mapper m{r, uv};

  if (_type == ImageType::Sliced && _sprite) {
    Vector4 b = _sprite->border();  // left, bottom, right, top in sprite pixels
    Rect px = _sprite->rect();
    if (px.width <= 0 || px.height <= 0 || (b.x <= 0 && b.y <= 0 && b.z <= 0 && b.w <= 0)) {
      out.push_back(m.Quad(0, 0, 1, 1));
      return;
    }
    float ppu = _sprite->pixelsPerUnit() > 0 ? _sprite->pixelsPerUnit() : 1.0f;
    // Borders in local units; shrunk together when the rectangle is smaller than both.
    float l = b.x / ppu, bo = b.y / ppu, rr = b.z / ppu, t = b.w / ppu;
    // Borders of 30 and 30 in a width of 40 become 20 each; the middle column is then empty and
    // gets skipped below.
    if (l + rr > r.width) {
      float k = r.width / (l + rr);
      l *= k, rr *= k;
    }
    if (bo + t > r.height) {
      float k = r.height / (bo + t);
      bo *= k, t *= k;
    }
    const float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
    const float ys[4] = {r.y, r.y + bo, r.y + r.height - t, r.y + r.height};
    // The uv cuts use the unshrunk borders, so a squeezed corner still shows its whole part of the
    // sprite.
    const float us[4] = {uv.x, uv.x + uv.width * (b.x / px.width), uv.x + uv.width * (1 - b.z / px.width),
                         uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + uv.height * (b.y / px.height), uv.y + uv.height * (1 - b.w / px.height),
                         uv.y + uv.height};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        if (xs[i + 1] - xs[i] <= 1e-6f || ys[j + 1] - ys[j] <= 1e-6f) continue;
        out.push_back({{xs[i], ys[j]},
                       {xs[i + 1] - xs[i], 0},
                       {0, ys[j + 1] - ys[j]},
                       {us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]},
                       Color::white()});
      }
    return;
  }

  if (_type != ImageType::Filled || _fillAmount >= 1.0f) {
    out.push_back(m.Quad(0, 0, 1, 1));
    return;
  }
  const float a = _fillAmount;
  // With this and the full case above out of the way, the radial sweep lies between nothing and a
  // full turn.
  if (a <= 0) return;
  switch (_fillMethod) {
    case FillMethod::Horizontal:
      out.push_back(_fillOrigin == FillOrigin::Right ? m.Quad(1 - a, 0, 1, 1) : m.Quad(0, 0, a, 1));
      break;
    case FillMethod::Vertical:
      out.push_back(_fillOrigin == FillOrigin::Top ? m.Quad(0, 1 - a, 1, 1) : m.Quad(0, 0, 1, a));
      break;
    case FillMethod::Radial360: {
      // About one band per screen pixel: the stair steps stay below what the eye sees.
      float pixels = r.height * std::fabs(transform()->lossyScale().y);
      // Tiny images still get 4 bands, and 512 bounds the cost of large ones.
      int rows = std::clamp(static_cast<int>(std::ceil(pixels)), 4, 512);
      RadialQuads(m, a, _fillOrigin, _fillClockwise, rows, out);
      break;
    }
  }
}

}  // namespace engine

using engine::UIImage;
ENGINE_REGISTER_COMPONENT(UIImage)
