#include "AlOutput.h"

#include <engine/audio/AudioClip.h>
#include <engine/platform/Log.h>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cstdlib>
#include <filesystem>

namespace engine {
namespace {

ALCdevice* Dev(void* d) { return static_cast<ALCdevice*>(d); }
ALCcontext* Ctx(void* c) { return static_cast<ALCcontext*>(c); }

// OpenAL Soft picks its backends once, at the first alc call of the process, from
// ALSOFT_DRIVERS. On a machine without a sound server or card every real backend fails
// (and ALSA floods stderr), so ask for the null output up front when nothing is there.
bool NoSoundDeviceHere() {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (std::getenv("PULSE_SERVER")) return false;
  if (fs::exists("/dev/snd", ec)) return false;
  if (const char* run = std::getenv("XDG_RUNTIME_DIR")) {
    if (fs::exists(fs::path(run) / "pulse" / "native", ec)) return false;
    if (fs::exists(fs::path(run) / "pipewire-0", ec)) return false;
  }
  return true;
}

void ChooseBackendsOnce() {
  static bool chosen = false;
  if (chosen) return;
  chosen = true;
  if (!std::getenv("ALSOFT_DRIVERS") && NoSoundDeviceHere()) {
    setenv("ALSOFT_DRIVERS", "null", 0);
    Log::Message("Audio: no sound device on this machine; sounds go to OpenAL's null output");
  }
}

// OpenAL Soft's frame is right-handed (-Z ahead); ours is left-handed (+Z ahead).
void SetPosition(ALuint s, Vector3 p) { alSource3f(s, AL_POSITION, p.x, p.y, -p.z); }


}  // namespace

std::unique_ptr<AlOutput> AlOutput::OpenDevice(int voices, std::string* note) {
  ChooseBackendsOnce();
  std::unique_ptr<AlOutput> out(new AlOutput());
  out->_device = alcOpenDevice(nullptr);
  if (!out->_device) {
    if (note) *note = "no OpenAL device could be opened";
    return nullptr;
  }
  if (!out->Init(voices, note)) return nullptr;
  if (note) {
    const ALCchar* name = alcGetString(Dev(out->_device), ALC_DEVICE_SPECIFIER);
    *note = name ? name : "";
  }
  return out;
}

std::unique_ptr<AlOutput> AlOutput::OpenLoopback(int voices, int frequency, std::string* error) {
  ChooseBackendsOnce();
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    if (error) *error = "OpenAL has no loopback device";
    return nullptr;
  }
  auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  std::unique_ptr<AlOutput> out(new AlOutput());
  out->_loopback = true;
  out->_render = reinterpret_cast<void*>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  out->_device = open ? open(nullptr) : nullptr;
  if (!out->_device || !out->_render) {
    if (error) *error = "the OpenAL loopback device did not open";
    return nullptr;
  }
  const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT, ALC_STEREO_SOFT, ALC_FORMAT_TYPE_SOFT, ALC_FLOAT_SOFT,
                          ALC_FREQUENCY, frequency, ALC_HRTF_SOFT, ALC_FALSE, 0};
  out->_context = alcCreateContext(Dev(out->_device), attrs);
  if (!out->Init(voices, error)) return nullptr;
  return out;
}

bool AlOutput::Init(int voices, std::string* error) {
  if (!_context) _context = alcCreateContext(Dev(_device), nullptr);
  if (!_context || !alcMakeContextCurrent(Ctx(_context))) {
    if (error) *error = "no OpenAL context could be made";
    return false;
  }
  alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
  _sources.resize(voices);
  alGenSources(voices, _sources.data());
  if (alGetError() != AL_NO_ERROR) {
    _sources.clear();
    if (error) *error = "OpenAL refused the voice sources";
    return false;
  }
  for (ALuint s : _sources) {
    // Placement is computed by the audio system relative to the listener.
    alSourcei(s, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(s, AL_ROLLOFF_FACTOR, 1.0f);
  }
  _attached.assign(voices, 0);
  _buffers.reserve(64);
  return true;
}

AlOutput::~AlOutput() {
  if (_context) {
    alcMakeContextCurrent(Ctx(_context));
    if (!_sources.empty()) {
      alSourceStopv(static_cast<ALsizei>(_sources.size()), _sources.data());
      for (ALuint s : _sources) alSourcei(s, AL_BUFFER, 0);
      alDeleteSources(static_cast<ALsizei>(_sources.size()), _sources.data());
    }
    for (auto& [id, buffer] : _buffers) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(Ctx(_context));
  }
  if (_device) alcCloseDevice(Dev(_device));
}

void AlOutput::Render(float* out, int frames) {
  if (!_loopback || frames <= 0) return;
  reinterpret_cast<LPALCRENDERSAMPLESSOFT>(_render)(Dev(_device), out, frames);
}

unsigned AlOutput::BufferFor(const AudioClip& clip, bool spatial) {
  // OpenAL pans a mono buffer as a point source even when it sits on the listener, which
  // costs it several decibels; a flat sound gets the samples doubled into a stereo buffer
  // played straight to the speakers instead, so it is heard at the level it was made at.
  bool doubled = !spatial && clip.channels() == 1;
  uint64_t key = clip.GetInstanceID() * 2 + (doubled ? 1 : 0);
  auto it = _buffers.find(key);
  if (it != _buffers.end()) return it->second;
  ALuint buffer = 0;
  alGenBuffers(1, &buffer);
  const PcmData& pcm = clip.pcm();
  if (doubled) {
    std::vector<int16_t> stereo(pcm.samples.size() * 2);
    for (size_t i = 0; i < pcm.samples.size(); ++i) stereo[2 * i] = stereo[2 * i + 1] = pcm.samples[i];
    alBufferData(buffer, AL_FORMAT_STEREO16, stereo.data(), static_cast<ALsizei>(stereo.size() * 2), pcm.frequency);
  } else {
    ALenum format = clip.channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * 2), pcm.frequency);
  }
  if (alGetError() != AL_NO_ERROR) {
    Log::Error("Audio: clip '" + clip.name() + "' could not be handed to OpenAL");
    alDeleteBuffers(1, &buffer);
    buffer = 0;
  }
  _buffers.emplace(key, buffer);
  return buffer;
}

void AlOutput::Start(int voice, const AudioClip& clip, double offsetFrames, const AlVoiceParams& params,
                     bool paused) {
  ALuint s = _sources[voice];
  alSourceStop(s);
  ALuint buffer = clip.samples() > 0 ? BufferFor(clip, params.spatial) : 0;
  // OpenAL allocates a queue entry on every attach, so a voice replaying its clip keeps it.
  if (_attached[voice] != buffer) {
    alSourcei(s, AL_BUFFER, static_cast<ALint>(buffer));
    _attached[voice] = buffer;
  }
  if (!buffer) return;
  Apply(voice, params);
  alSourcei(s, AL_SAMPLE_OFFSET, static_cast<ALint>(offsetFrames));
  if (paused) {
    // A paused source keeps its offset; a merely stopped one would rewind on play.
    alSourcePlay(s);
    alSourcePause(s);
    alSourcei(s, AL_SAMPLE_OFFSET, static_cast<ALint>(offsetFrames));
  } else {
    alSourcePlay(s);
  }
}

void AlOutput::Stop(int voice) {
  // The clip stays attached (stopped) for the voice's next start; buffers are only deleted
  // at shutdown, after every source lets go.
  alSourceStop(_sources[voice]);
}

void AlOutput::SetPaused(int voice, bool paused) {
  ALuint s = _sources[voice];
  ALint state = 0;
  alGetSourcei(s, AL_SOURCE_STATE, &state);
  if (paused && state == AL_PLAYING) alSourcePause(s);
  else if (!paused && state == AL_PAUSED) alSourcePlay(s);
}

void AlOutput::Apply(int voice, const AlVoiceParams& p) {
  ALuint s = _sources[voice];
  alSourcef(s, AL_GAIN, p.gain);
  alSourcef(s, AL_PITCH, p.pitch);
  alSourcei(s, AL_LOOPING, p.loop ? AL_TRUE : AL_FALSE);
  SetPosition(s, p.position);
  alSourcei(s, AL_DIRECT_CHANNELS_SOFT, p.spatial ? AL_FALSE : AL_TRUE);
  alSourcef(s, AL_REFERENCE_DISTANCE, p.minDistance);
  alSourcef(s, AL_MAX_DISTANCE, p.maxDistance);
}

void AlOutput::Seek(int voice, double offsetFrames) {
  alSourcei(_sources[voice], AL_SAMPLE_OFFSET, static_cast<ALint>(offsetFrames));
}

void AlOutput::SetMasterGain(float gain) { alListenerf(AL_GAIN, gain); }

}  // namespace engine
