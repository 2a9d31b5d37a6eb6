#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Time.h>
#include <engine/render/AnimationInstance.h>
#include <engine/render/AnimationInstancing.h>

#include <algorithm>

namespace engine {

void AnimationInstance::Fields(FieldVisitor& f) {
  f("_prototype", _prototype)("_clip", _clip)("_speed", _speed)("_timeOffset", _timeOffset)("_randomStart",
                                                                                            _randomStart);
}

void AnimationInstance::OnCreated() {
  // Spread by the kit's own sequence rather than the game's random source, so a crowd does
  // not change what the rest of the game draws from it.
  if (_randomStart) _timeOffset = AnimationInstancing::Get().NextStartOffset();
}

void AnimationInstance::OnEnabled() {
  // Resumes where it stopped.
  _since = Time::time();
  _playing = true;
}

void AnimationInstance::OnDisabled() {
  _played = ClipTime() - _timeOffset;
  _playing = false;
}

void AnimationInstance::SetPrototype(const GameObject& prototype) { _prototype = prototype.name(); }

void AnimationInstance::SetSpeed(float speed) {
  // The clip stays where it is; only its rate changes.
  _played = ClipTime() - _timeOffset;
  _since = Time::time();
  _speed = std::max(0.0f, speed);
}

double AnimationInstance::ClipTime() const {
  return _timeOffset + _played + (_playing ? (Time::time() - _since) * _speed : 0.0);
}

}  // namespace engine

using engine::AnimationInstance;
ENGINE_REGISTER_COMPONENT(AnimationInstance)
