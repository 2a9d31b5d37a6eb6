#pragma once
// Textured, coloured quads for the UI layer and for particles. Quads keep the order they
// were drawn in (later ones on top); consecutive quads that share a texture, blend mode and
// scissor rectangle become one instanced draw.
#include <engine/math/Quaternion.h>
#include <engine/platform/Application.h>
#include <engine/render/fwd.h>

#include <memory>

namespace engine {

enum class QuadBlend { Alpha, Additive };

class QuadBatch {
 public:
  explicit QuadBatch(RenderDevice& device);
  ~QuadBatch();
  QuadBatch(const QuadBatch&) = delete;
  QuadBatch& operator=(const QuadBatch&) = delete;

  /// Screen pass: positions in pixels, origin at the bottom-left of the window (or `target`).
  void BeginScreen(RenderTexture* target = nullptr);
  /// World pass for billboards, with the 3D pass's camera; depth-tested against it, never written.
  void BeginWorld(const Matrix4x4& view, const Matrix4x4& projection, RenderTexture* target = nullptr);

  /// Clips the following quads to a rectangle in pixels (bottom-left origin).
  void SetScissor(const Rect& pixels);
  void ClearScissor();
  void SetBlend(QuadBlend blend);

  /// Axis-aligned rectangle. `uv` is (x, y, width, height) in texture space; null texture is white.
  void Draw(const Texture* texture, const Rect& rect, const Rect& uv, Color color);
  /// Any parallelogram: corners origin, origin+axisX, origin+axisY, origin+axisX+axisY
  /// (rotated UI elements; uv (0,0) at origin).
  void DrawQuad(const Texture* texture, Vector3 origin, Vector3 axisX, Vector3 axisY, const Rect& uv, Color color);
  /// Camera-facing square-ish particle of `size` metres, turned `rotationDeg` about the view axis.
  void DrawBillboard(const Texture* texture, Vector3 center, Vector2 size, float rotationDeg, const Rect& uv,
                     Color color);
  /// Uploads and draws everything since Begin.
  void End();

  int drawCalls() const;
  int quadCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
