#pragma once
// The interface of one world: lays out every active canvas in the render phase and,
// when a GPU device is attached, draws them with one quad batch (canvases in sort order,
// elements in hierarchy order, consecutive quads of one texture in one draw). Headless
// worlds (no device, or the null device) get the layout and pointer input only.
#include <engine/core/World.h>
#include <engine/platform/Application.h>
#include <engine/render/fwd.h>
#include <engine/ui/fwd.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class FontLibrary;

class UISystem final : public WorldExtension {
 public:
  UISystem();
  ~UISystem() override;
  /// The current world's interface system, made on first use.
  static UISystem& Current();

  /// Draw into this device from now on. Without one, the interface draws into the device
  /// of the world's RenderSystem, if any (headless otherwise). The device must outlive
  /// the world, or be detached first.
  void AttachDevice(RenderDevice* device);
  RenderDevice* device() const;
  /// Screen size the canvases fill: the device's drawable, else Application::screenSize.
  Vector2 screenSize() const;

  /// Lays out every canvas now (also done before each draw and each raycast).
  void Layout();
  /// Lays out and draws every canvas into the window or `target`; a no-op headless.
  void Draw(RenderTexture* target = nullptr);
  /// Quads and GL draw calls of the last Draw.
  int lastQuadCount() const { return _lastQuads; }
  int lastDrawCalls() const { return _lastDrawCalls; }

  /// The topmost raycast target under a screen point (after a fresh layout), or null.
  UIGraphic* Raycast(Vector2 screen);

  FontLibrary& fonts();

 private:
  friend class Canvas;
  friend class RectTransform;
  struct DrawItem {
    UIGraphic* graphic;
    int clip;  // index into _clips, -1 for none
  };

  void Register(Canvas* c);
  void Unregister(Canvas* c);
  void Register(RectTransform* rt);
  void Unregister(RectTransform* rt);
  RectTransform* Find(const Transform* t) const;
  void Walk(RectTransform* rt, const Rect& parentRect, float alpha, bool blocks, bool interactable, int clip);

  RenderDevice* _device = nullptr;
  RenderDevice* _batchDevice = nullptr;
  std::unique_ptr<QuadBatch> _batch;
  std::unique_ptr<FontLibrary> _fonts;
  int _hook = 0;
  int _nextCanvasOrder = 0;
  int _lastQuads = 0, _lastDrawCalls = 0;

  std::vector<Canvas*> _canvases;
  std::vector<Canvas*> _sorted;
  std::unordered_map<const Transform*, RectTransform*> _rects;
  std::vector<DrawItem> _draw;
  std::vector<DrawItem> _raycast;
  std::vector<Rect> _clips;
};

}  // namespace engine
