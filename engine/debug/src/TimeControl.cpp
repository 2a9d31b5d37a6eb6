/*
 * Pauses, scales and single-steps the game through the global time scale, which is 0 during a
 * pause while the scale to restore waits in _resumeScale.
 */
#include <engine/debug/TimeControl.h>

#include <engine/core/Time.h>

namespace engine {

float TimeControl::scale() const { return _paused ? _resumeScale : Time::timeScale(); }

void TimeControl::SetScale(float scale) {
  if (scale < 0) scale = 0;
  if (_paused) _resumeScale = scale;
  else Time::SetTimeScale(scale);
}

void TimeControl::Pause() {
  if (_paused) return;
  _paused = true;
  _resumeScale = Time::timeScale();
  // A game already frozen by its own menus resumes at normal speed.
  if (_resumeScale <= 0) _resumeScale = 1.0f;
  Time::SetTimeScale(0);
}

void TimeControl::Resume() {
  if (!_paused) return;
  _paused = false;
  _stepping = false;
  Time::SetTimeScale(_resumeScale);
}

void TimeControl::StepFrame() {
  if (!_paused) return;
  _stepping = true;
  Time::SetTimeScale(_resumeScale);
}

// Must run once the stepped frame is over: it freezes time again, and without it the game would
// run on while still marked as paused.
void TimeControl::EndFrame() {
  if (!_stepping) return;
  _stepping = false;
  if (_paused) Time::SetTimeScale(0);
}

}  // namespace engine
