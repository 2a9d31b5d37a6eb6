#pragma once
// The world's sound: the output device, the pool of voices every source plays on, the
// listener, the global pause and master volume. Voices advance each frame (after the
// every-frame callbacks) on unscaled time, on every output, so a clip that is not looping
// ends at its length whether or not anything can be heard.
//
// Outputs: None (the default; headless runs and tests: state only, no library call), Device
// (the sound card; when the machine has none, OpenAL's null output, logged once; when even
// that fails, None) and Loopback (rendered into memory on demand, for tests).
#include <engine/audio/fwd.h>
#include <engine/core/World.h>
#include <engine/math/Vector.h>

#include <cstdint>
#include <memory>

namespace engine {

enum class AudioOutput { None, Device, Loopback };

class AudioSystem final : public WorldExtension {
 public:
  /// Voices in the pool: sounds heard at once, main clips and one-shots together.
  static constexpr int kVoiceCount = 32;

  AudioSystem();
  ~AudioSystem() override;
  /// The current world's.
  static AudioSystem& Get();

  /// Switches output; sounds playing now go on there. Returns the output really opened
  /// (Device may end as None on a machine without any sound library support).
  AudioOutput Open(AudioOutput output, int loopbackFrequency = 44100);
  void Close() { Open(AudioOutput::None); }
  AudioOutput output() const { return _output; }
  /// Mixes `frames` stereo frames of float samples (left, right) from the loopback output
  /// into `out`; false on any other output.
  bool RenderLoopback(float* out, int frames);

  void SetPause(bool paused);
  bool paused() const { return _paused; }
  void SetMasterVolume(float volume);
  float masterVolume() const { return _masterVolume; }

  /// Voices busy now (playing or paused).
  int activeVoices() const;
  /// Advances every voice by `dt` real seconds; the frame hook calls it.
  void Update(float dt);

  // Used by AudioSource and AudioListener.
  int StartVoice(AudioSource* owner, AudioClip* clip, float volumeScale, bool oneShot);
  void StopVoice(int voice);
  void StopVoicesOf(AudioSource* owner);
  void PauseVoicesOf(AudioSource* owner, bool paused);
  bool IsPlaying(const AudioSource* owner) const;
  float VoiceTime(int voice) const;
  void SetVoiceTime(int voice, float seconds);
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);

 private:
  struct Impl;
  void ApplyVoice(int voice);
  std::unique_ptr<Impl> _impl;
  AudioOutput _output = AudioOutput::None;
  bool _paused = false;
  float _masterVolume = 1.0f;
};

}  // namespace engine
