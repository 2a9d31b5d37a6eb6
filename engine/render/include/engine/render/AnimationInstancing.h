#pragma once
// The crowd kit: one world's baked-animation bundle, and the drawing of every figure that
// shows a baked figure (InstancedFigureRenderer). All figures of one kind and look are one
// instanced draw per camera; their poses come from their AnimationInstance components.
//
//   StartRoutine(AnimationInstancing::Get().Load(Application::streamingAssetsPath() + "/animationtexture"));
//
// Until a bundle is in (and after Unload) figures draw nothing. Headless, nothing is done
// per frame at all.
#include <engine/core/Routine.h>
#include <engine/core/World.h>
#include <engine/render/RenderSystem.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

class AnimationBundle;
class InstancedFigureRenderer;

class AnimationInstancing final : public WorldExtension, public RenderSource {
 public:
  AnimationInstancing();
  ~AnimationInstancing() override;
  /// The current world's.
  static AnimationInstancing& Get();

  /// Reads and checks the bundle file on a background task; the routine ends once it is in,
  /// or once the failure (missing or damaged file) has been logged.
  Routine Load(std::string file);
  /// Uses `bundle` at once (tests, tools); null unloads.
  void SetBundle(std::shared_ptr<const AnimationBundle> bundle);
  void Unload() { SetBundle(nullptr); }
  const AnimationBundle* bundle() const { return _bundle.get(); }
  /// Counts loads and unloads; figures re-resolve their prototype when it changes.
  int bundleGeneration() const { return _generation; }

  /// Seconds in [0, 10) spread evenly over successive calls: start times for figures that
  /// should move out of step.
  float NextStartOffset();
  /// 0, 1, 2...: which of its tints the next figure wears.
  size_t NextTint() { return _tints++; }

  void Add(InstancedFigureRenderer* r);
  void Remove(InstancedFigureRenderer* r);

  void PrepareFrame() override;
  void SubmitTo(Renderer& renderer, const Frustum& frustum, int cullingMask) override;

 private:
  std::shared_ptr<const AnimationBundle> _bundle;
  int _generation = 0;
  uint32_t _starts = 0;
  size_t _tints = 0;
  std::vector<InstancedFigureRenderer*> _renderers;
  RenderSystem* _system = nullptr;
};

}  // namespace engine
