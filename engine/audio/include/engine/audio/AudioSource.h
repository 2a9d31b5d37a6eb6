#pragma once
// Plays clips at its object. One main clip (Play/Stop/Pause, optionally looping) plus any
// number of fire-and-forget one-shots that share the source's volume, pitch and group;
// all of them take voices from the world's fixed pool, so playing allocates nothing.
// Playback runs on real (unscaled) time: a zero time scale does not stop sounds, the
// listener's global pause does.
#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioMixerGroup.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {

class AudioSource final : public Component {
  ENGINE_TYPE(AudioSource)
 public:
  AudioSource();
  ~AudioSource() override;
  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

  AudioClip* clip() const { return _clip.get(); }
  /// Changes the clip for the next Play; the one playing goes on.
  void SetClip(AudioClip* clip) { _clip.Set(clip); }
  AudioMixerGroup* outputAudioMixerGroup() const { return _output.get(); }
  void SetOutputAudioMixerGroup(AudioMixerGroup* group) { _output.Set(group); }

  /// Linear gain 0..1 (1 typical).
  float volume() const { return _volume; }
  void SetVolume(float volume);
  /// Playback speed factor, also shifting the tone (0.9..1.1 for variety); clamped to 0.01..8.
  float pitch() const { return _pitch; }
  void SetPitch(float pitch);
  bool loop() const { return _loop; }
  void SetLoop(bool loop) { _loop = loop; }
  bool mute() const { return _mute; }
  void SetMute(bool mute) { _mute = mute; }
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool on) { _playOnAwake = on; }
  /// 0: heard the same everywhere (interface sounds); 1: placed at the object and fading
  /// with distance from the listener between minDistance and maxDistance metres.
  float spatialBlend() const { return _spatialBlend; }
  void SetSpatialBlend(float blend);
  float minDistance() const { return _minDistance; }
  float maxDistance() const { return _maxDistance; }
  void SetDistances(float minDistance, float maxDistance);

  /// Starts the clip from its beginning (restarting it if it plays). Warns and does nothing
  /// while the source is disabled or its object inactive.
  void Play();
  /// Plays `clip` once over whatever else plays, at volume() * volumeScale; nothing under
  /// the listener's global pause.
  void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
  /// Stops the main clip and every one-shot of this source.
  void Stop();
  void Pause();
  void UnPause();
  /// True while the main clip or a one-shot plays (also under the global pause).
  bool isPlaying() const;
  /// Seconds into the main clip; 0 when it does not play.
  float time() const;
  void SetTime(float seconds);

 private:
  friend class AudioSystem;
  AssetRef<AudioClip> _clip;
  AssetRef<AudioMixerGroup> _output;
  float _volume = 1.0f;
  float _pitch = 1.0f;
  bool _loop = false;
  bool _playOnAwake = true;
  bool _mute = false;
  float _spatialBlend = 0.0f;
  float _minDistance = 1.0f;
  float _maxDistance = 500.0f;
  int _voice = -1;      // the main clip's voice in the pool, -1 when none
  bool _paused = false;
};

}  // namespace engine
