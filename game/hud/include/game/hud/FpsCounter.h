#pragma once
// The frame rate averaged over the last `_frameRange` frames of real (unscaled) time.
// Frames not yet seen count as 0, so the average climbs to the true rate over the first
// `_frameRange` frames.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class FpsCounter final : public engine::Component {
  ENGINE_TYPE(FpsCounter)

 public:
  int AverageFPS() const { return _averageFPS; }

  void Fields(engine::FieldVisitor& f) override;
  void OnFrame() override;

 private:
  int _frameRange = 60;
  std::vector<int> _fpsBuffer;
  int _fpsBufferIndex = 0;
  int _averageFPS = 0;
};

}  // namespace game
