#pragma once
// Something that plays on demand: an audio source or a particle effect. Fighters,
// pick-ups and the monster's effects hold these as optional references, so they
// work before (and without) the audio and particle modules.

namespace game {

class IPlayable {
 public:
  virtual ~IPlayable() = default;
  virtual void Play() = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() const = 0;
};

}  // namespace game
