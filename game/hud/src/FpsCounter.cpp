#include <game/hud/FpsCounter.h>

#include <engine/core/Fields.h>
#include <engine/core/Time.h>

#include <limits>

namespace game {

void FpsCounter::Fields(engine::FieldVisitor& f) { f("_frameRange", _frameRange); }

void FpsCounter::OnFrame() {
  if (_frameRange <= 0) _frameRange = 1;
  if (static_cast<int>(_fpsBuffer.size()) != _frameRange) {
    _fpsBuffer.assign(static_cast<size_t>(_frameRange), 0);
    _fpsBufferIndex = 0;
  }
  const float dt = engine::Time::unscaledDeltaTime();
  // A zero-length frame (a paused clock, a first frame) would be an infinite rate.
  // The allowance keeps a steady 30 from reading 29 when 1/30 s is stored as a float
  // a hair above the true value.
  const float rate = dt > 0 ? 1.0f / dt + 0.001f : 0.0f;
  _fpsBuffer[static_cast<size_t>(_fpsBufferIndex)] =
      rate >= static_cast<float>(std::numeric_limits<int>::max() / 1024) ? std::numeric_limits<int>::max() / 1024
                                                                          : static_cast<int>(rate);
  if (++_fpsBufferIndex >= _frameRange) _fpsBufferIndex = 0;
  long long sum = 0;
  for (int v : _fpsBuffer) sum += v;
  _averageFPS = static_cast<int>(sum / _frameRange);
}

}  // namespace game

using game::FpsCounter;
ENGINE_REGISTER_COMPONENT(FpsCounter)
