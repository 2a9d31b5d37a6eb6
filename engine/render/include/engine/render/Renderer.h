#pragma once
// The 3D pass: submissions are sorted into batches per (mesh, submesh, material) and each
// batch is one instanced draw. Opaque batches first, then transparent ones back to front.
#include <engine/math/Quaternion.h>
#include <engine/render/fwd.h>

#include <cstdint>
#include <memory>

namespace engine {

class BakedFigure;
struct AnimationPose;

struct FrameStats {
  int drawCalls = 0;      ///< GL draw calls of the pass (the gradient sky counts as one).
  int batches = 0;        ///< Instanced batches of meshes.
  int instances = 0;      ///< Accepted submissions.
  int64_t triangles = 0;  ///< Triangles over every instance.
};

class Renderer {
 public:
  /// The device must outlive the renderer. Works on the null device too (sorts and counts).
  explicit Renderer(RenderDevice& device);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Starts a pass into the window, or into `target`; clears as the environment's sky says.
  void BeginFrame(const Matrix4x4& view, const Matrix4x4& projection, const RenderEnvironment& environment,
                  RenderTexture* target = nullptr);
  /// Queues one instance. Mesh and material are referenced, not copied: keep them alive until EndFrame.
  void Submit(const Mesh& mesh, int submesh, const Material& material, const Matrix4x4& world);
  /// Queues one baked-animation figure posed at `pose`; figures of one kind and look are one
  /// draw. The figure and material must stay alive until EndFrame.
  void SubmitAnimated(const BakedFigure& figure, const Material& material, const Matrix4x4& world, AnimationPose pose);
  /// Sorts, uploads the instance matrices and draws.
  void EndFrame();

  /// Figures of the last finished pass.
  const FrameStats& stats() const;
  /// Grows the per-frame buffers up front so that the first big frame does not.
  void Reserve(int instances);

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
