/*
 * Gives read access to one shared clock state and filters what callers may write to it. The state
 * is a function-local static, so it is built on first use and one instance serves all worlds.
 */
#include "WorldImpl.h"

#include <engine/core/Time.h>

namespace engine {

detail::TimeState& detail::Clock() {
  static TimeState s;
  return s;
}

float Time::deltaTime() { return detail::Clock().deltaTime; }
float Time::unscaledDeltaTime() { return detail::Clock().unscaledDeltaTime; }
double Time::time() { return detail::Clock().time; }
double Time::unscaledTime() { return detail::Clock().unscaledTime; }
float Time::timeScale() { return detail::Clock().timeScale; }
// Negative scales are stored as 0, so time can't be set to run backwards.
void Time::SetTimeScale(float s) { detail::Clock().timeScale = s < 0 ? 0 : s; }
float Time::fixedDeltaTime() { return detail::Clock().fixedDeltaTime; }
// A zero or negative step is ignored and the previous one stays.
void Time::SetFixedDeltaTime(float dt) {
  if (dt > 0) detail::Clock().fixedDeltaTime = dt;
}
long long Time::frameCount() { return detail::Clock().frameCount; }
int Time::targetFrameRate() { return detail::Clock().targetFrameRate; }
void Time::SetTargetFrameRate(int fps) { detail::Clock().targetFrameRate = fps; }
float Time::maximumDeltaTime() { return detail::Clock().maximumDeltaTime; }
bool Time::inFixedTimeStep() { return detail::Clock().inFixedStep; }

}  // namespace engine
