#pragma once
// The world's drawing: the cameras, renderers, light and settings that are enabled, and the
// Renderer once a device is attached. It draws in the render phase, last in every frame:
// render-texture cameras first, then screen cameras by increasing depth. Without a device
// (headless runs) the render phase does nothing, and cameras still convert points.
//
// Other layers that draw after the 3D pass (UI, debug overlay) add their own render-phase
// hook with an order above 0 and use device() and renderer().
#include <engine/core/World.h>
#include <engine/render/Renderer.h>
#include <engine/render/fwd.h>

#include <memory>
#include <string>

namespace engine {

class Camera;
class Light;
class MeshRenderer;
class RenderSettings;
struct MaterialDesc;
struct MeshShape;

class Frustum;

/// Draws of its own into every camera's pass (crowds of baked-animation figures).
class RenderSource {
 public:
  virtual ~RenderSource() = default;
  /// Once per frame, before the first camera.
  virtual void PrepareFrame() {}
  /// Submits what `frustum` may see on the layers of `cullingMask`.
  virtual void SubmitTo(Renderer& renderer, const Frustum& frustum, int cullingMask) = 0;
};

/// One frame's figures over every camera.
struct RenderFrameStats : FrameStats {
  int cameras = 0;
  int culled = 0;  ///< Renderers left out because no camera could see them.
};

class RenderSystem final : public WorldExtension {
 public:
  RenderSystem();
  ~RenderSystem() override;
  /// The current world's.
  static RenderSystem& Get();

  /// Draws into `device` from the next render phase on; null goes back to headless. The
  /// device must stay open until it is detached or the world ends.
  void AttachDevice(RenderDevice* device);
  RenderDevice* device() const { return _device; }
  /// Null while headless.
  Renderer* renderer() const { return _renderer.get(); }

  /// Draws every camera now; the render phase calls this once per frame.
  void Render();
  /// Figures of the last Render (draw calls: one per mesh+material batch, plus gradient skies).
  const RenderFrameStats& stats() const { return _stats; }

  Camera* mainCamera() const;
  /// The light and settings that apply now (null when none is enabled).
  Light* light() const;
  RenderSettings* settings() const;

  /// Shared resources: equal descriptions give the same object while anyone holds it.
  std::shared_ptr<Mesh> SharedMesh(const MeshShape& shape);
  std::shared_ptr<Material> SharedMaterial(const MaterialDesc& desc);
  /// An image under the content folder, loaded once per world; null (logged once) when missing.
  const Texture* LoadTexture(const std::string& contentFile);

  // Registration, called by the components when they are enabled and disabled.
  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(Camera* c);
  void Remove(Camera* c);
  void CameraDepthChanged();
  void Add(Light* l);
  void Remove(Light* l);
  void Add(RenderSettings* s);
  void Remove(RenderSettings* s);
  void Add(RenderSource* s);
  void Remove(RenderSource* s);

 private:
  void DrawCamera(Camera& camera);

  struct Impl;
  std::unique_ptr<Impl> _impl;
  RenderDevice* _device = nullptr;
  std::unique_ptr<Renderer> _renderer;
  RenderFrameStats _stats;
};

}  // namespace engine
