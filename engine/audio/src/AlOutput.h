#pragma once
// OpenAL Soft behind the audio system: one device and context, one AL source per pool
// voice, and one AL buffer per clip (made on first play). Only this file pair sees AL.
#include <engine/math/Vector.h>

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class AudioClip;

struct AlVoiceParams {
  float gain = 1.0f;
  float pitch = 1.0f;
  bool loop = false;
  Vector3 position;  ///< Listener-relative, in the engine's left-handed frame.
  float minDistance = 1.0f;
  float maxDistance = 500.0f;
  /// Placed in space; otherwise played straight to the speakers at full level.
  bool spatial = false;
};

class AlOutput {
 public:
  /// The machine's sound device, or OpenAL's null output when it has none; null on failure.
  static std::unique_ptr<AlOutput> OpenDevice(int voices, std::string* note);
  /// A device rendered on demand into memory (stereo float).
  static std::unique_ptr<AlOutput> OpenLoopback(int voices, int frequency, std::string* error);
  ~AlOutput();

  bool isLoopback() const { return _loopback; }
  void Render(float* out, int frames);

  void Start(int voice, const AudioClip& clip, double offsetFrames, const AlVoiceParams& params, bool paused);
  void Stop(int voice);
  void SetPaused(int voice, bool paused);
  void Apply(int voice, const AlVoiceParams& params);
  void Seek(int voice, double offsetFrames);
  void SetMasterGain(float gain);

 private:
  AlOutput() = default;
  bool Init(int voices, std::string* error);
  unsigned BufferFor(const AudioClip& clip, bool spatial);

  void* _device = nullptr;
  void* _context = nullptr;
  bool _loopback = false;
  void* _render = nullptr;  // alcRenderSamplesSOFT
  std::vector<unsigned> _sources;
  std::vector<unsigned> _attached;  // buffer on each source (0: none)
  std::unordered_map<uint64_t, unsigned> _buffers;  // by clip instance id and layout
};

}  // namespace engine
