#pragma once
// A decoded sound held in memory. In content it is a small data asset naming its file,
// so editor fields can hold it by path like any other asset:
//
//   content/sounds/Coin.json: {"kind": "asset", "type": "AudioClip", "fields": {"_file": "sounds/coin.wav"}}
//
// WAV (PCM or float) and Ogg Vorbis files are read; a file that cannot be read leaves an
// empty clip (length 0, plays nothing) and one logged error naming it.
#include <engine/audio/AudioDecode.h>
#include <engine/core/Assets.h>

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip final : public DataAsset {
  ENGINE_TYPE(AudioClip)
 public:
  AudioClip();
  ~AudioClip() override;
  void Fields(FieldVisitor& f) override;
  void OnLoaded() override;

  /// A clip made in code (synthesised tones, tests).
  static std::unique_ptr<AudioClip> Create(std::string name, PcmData pcm);
  /// Reads a sound file under the content folder ("sounds/coin.wav"); null with a reason.
  static std::unique_ptr<AudioClip> FromFile(std::string_view contentFile, std::string* error = nullptr);

  /// Seconds.
  float length() const;
  /// Frames (one sample per channel each).
  int samples() const { return _pcm.frames(); }
  int channels() const { return _pcm.channels; }
  int frequency() const { return _pcm.frequency; }
  const PcmData& pcm() const { return _pcm; }
  const std::string& file() const { return _file; }

 private:
  std::string _file;
  PcmData _pcm;
};

}  // namespace engine
