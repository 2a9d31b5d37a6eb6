/*
 * Keeps a fixed table of voices and counts how far each has played, whether or not an output is
 * open. An open output mirrors the table under the same voice numbers, which lets Open attach one
 * in the middle of play. Sources start, stop and pause voices; once a frame Update moves them on,
 * ends the finished ones and sends the rest's current settings to the output. A voice is free when
 * its owner is null, and a source must stop its voices before it is destroyed.
 */
#include "AlOutput.h"

#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioListener.h>
#include <engine/audio/AudioMixerGroup.h>
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/Time.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {

namespace {

struct Voice {
  AudioSource* owner = nullptr;  // null: free
  Ref<AudioClip> clip;  // a clip unloaded while it plays ends its sounds
  double position = 0.0;  // frames into the clip
  float volumeScale = 1.0f;
  bool oneShot = false;
  bool paused = false;  // by its own source, not the global pause
  bool fresh = false;   // started this frame: no time has passed for it yet
  bool spatial = false;
  // Grows with each start, so the lowest number among busy voices marks the oldest sound.
  uint64_t order = 0;
};

}  // namespace

struct AudioSystem::Impl {
  World* world = nullptr;
  int hook = -1;
  std::array<Voice, kVoiceCount> voices{};
  std::unique_ptr<AlOutput> al;
  std::vector<AudioListener*> listeners;
  uint64_t nextOrder = 1;
  bool warnedSteal = false;

  // Reads the source afresh at each call, so a changed volume, pitch or distance reaches a playing
  // sound with the next Update. The voice must have an owner. A volume of 0.5, a scale of 0.8 and
  // a group at 0.5 give a gain of 0.2.
  AlVoiceParams Params(const Voice& v) const {
    const AudioSource& s = *v.owner;
    AlVoiceParams p;
    float group = s.outputAudioMixerGroup() ? s.outputAudioMixerGroup()->effectiveVolume() : 1.0f;
    p.gain = s.mute() ? 0.0f : s.volume() * v.volumeScale * group;
    p.pitch = s.pitch();
    // A one-shot ignores the source's loop setting, in step with the end test in Update.
    p.loop = !v.oneShot && s.loop();
    p.minDistance = s.minDistance();
    p.maxDistance = s.maxDistance();
    // Whether a voice is placed in space is settled when it starts (it picks the clip's layout).
    p.spatial = v.spatial;
    // The position is given in the listener's own frame: a source 10 to the right of the ears with
    // a blend of 0.5 is placed 5 to the right. The listener added last is the one used, and when
    // it leaves the one before it takes over.
    if (v.spatial) {
      Vector3 ears;
      Quaternion facing;
      if (!listeners.empty()) {
        ears = listeners.back()->transform()->position();
        facing = listeners.back()->transform()->rotation();
      }
      // Partly spatial sounds are pulled towards the listener: nearer is louder and more central.
      p.position = Quaternion::Inverse(facing) * (s.transform()->position() - ears) * s.spatialBlend();
    }
    return p;
  }
};

AudioSystem::AudioSystem() : _impl(std::make_unique<Impl>()) {
  // A world must be current here. It is kept because the destructor has to take the hook off this
  // same world, whichever is current by then.
  _impl->world = World::Current();
  _impl->listeners.reserve(4);
  // After the every-frame callbacks, so sounds started this frame are placed where their objects ended up.
  _impl->hook = _impl->world->AddHook(FramePhase::LateUpdate, [this] { Update(Time::unscaledDeltaTime()); }, 100);
}

AudioSystem::~AudioSystem() {
  // The hook holds a bare pointer to this system, so it must not outlive it.
  _impl->world->RemoveHook(_impl->hook);
  _impl->al.reset();
}

AudioSystem& AudioSystem::Get() { return World::Current()->Extension<AudioSystem>(); }

AudioOutput AudioSystem::Open(AudioOutput output, int loopbackFrequency) {
  Impl& s = *_impl;
  // Asking for the output already open changes nothing. A failed attempt leaves None behind, so
  // asking for the device again tries again.
  if (output == _output && (output == AudioOutput::None || s.al)) return _output;
  s.al.reset();
  _output = AudioOutput::None;
  std::string note;
  if (output == AudioOutput::Device) {
    s.al = AlOutput::OpenDevice(kVoiceCount, &note);
    // Static, so the warning comes once per process and not once per system.
    static bool warned = false;
    if (!s.al && !warned) {
      warned = true;
      Log::Warning("Audio: " + note + "; the game runs without sound");
    }
  } else if (output == AudioOutput::Loopback) {
    s.al = AlOutput::OpenLoopback(kVoiceCount, loopbackFrequency, &note);
    if (!s.al) Log::Error("Audio: " + note);
  }
  if (!s.al) return _output;
  _output = output;
  // The volume may have been set before there was an output to receive it.
  s.al->SetMasterGain(_masterVolume);
  // Whatever was already playing carries on from where it is.
  for (int i = 0; i < kVoiceCount; ++i) {
    Voice& v = s.voices[i];
    if (v.owner && v.clip) s.al->Start(i, *v.clip, v.position, s.Params(v), _paused || v.paused);
  }
  return _output;
}

bool AudioSystem::RenderLoopback(float* out, int frames) {
  // Without an open loopback output the caller's buffer is left untouched.
  if (_output != AudioOutput::Loopback || !_impl->al) return false;
  _impl->al->Render(out, frames);
  return true;
}

void AudioSystem::SetPause(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  if (!_impl->al) return;
  // A voice paused by its own source stays silent when the global pause ends.
  for (int i = 0; i < kVoiceCount; ++i)
    if (_impl->voices[i].owner) _impl->al->SetPaused(i, paused || _impl->voices[i].paused);
}

void AudioSystem::SetMasterVolume(float volume) {
  _masterVolume = std::clamp(volume, 0.0f, 1.0f);
  if (_impl->al) _impl->al->SetMasterGain(_masterVolume);
}

int AudioSystem::activeVoices() const {
  return static_cast<int>(std::count_if(_impl->voices.begin(), _impl->voices.end(),
                                        [](const Voice& v) { return v.owner != nullptr; }));
}

void AudioSystem::Update(float dt) {
  Impl& s = *_impl;
  for (int i = 0; i < kVoiceCount; ++i) {
    Voice& v = s.voices[i];
    if (!v.owner) continue;
    if (!v.clip) {
      StopVoice(i);
      continue;
    }
    if (v.fresh) {
      v.fresh = false;
    } else if (!_paused && !v.paused) {
      // Seconds times pitch times frames per second: 0.02 s at pitch 1.5 and 44100 Hz moves 1323
      // frames.
      v.position += static_cast<double>(dt) * v.owner->pitch() * v.clip->frequency();
      double length = v.clip->samples();
      if (v.position >= length) {
        if (!v.oneShot && v.owner->loop()) {
          // Keeps the overshoot so the loop stays in time: 1050 in a clip of 1000 frames goes on
          // at 50. The remainder also holds when one step is longer than the whole clip.
          v.position = std::fmod(v.position, length);
        } else {
          StopVoice(i);
          continue;
        }
      }
    }
    // Voices stopped above have left the loop by now; Params could not read their cleared owner.
    if (s.al) ApplyVoice(i);
  }
}

// Checks nothing itself: an output must be open and the voice must have an owner.
void AudioSystem::ApplyVoice(int voice) { _impl->al->Apply(voice, _impl->Params(_impl->voices[voice])); }

int AudioSystem::StartVoice(AudioSource* owner, AudioClip* clip, float volumeScale, bool oneShot) {
  // The -1 for a refused start can be stored as it is, since StopVoice, VoiceTime and SetVoiceTime
  // take it as no voice.
  if (!owner || !clip || clip->samples() <= 0) return -1;
  // A one-shot belongs to its moment (a step, a hit): held through a long pause it would
  // take a voice each and all of them would sound at once at the resume.
  if (oneShot && _paused) return -1;
  Impl& s = *_impl;
  int pick = -1;
  for (int i = 0; i < kVoiceCount && pick < 0; ++i)
    if (!s.voices[i].owner) pick = i;
  if (pick < 0) {
    // Every voice busy: the sound that has played longest makes room.
    pick = 0;
    for (int i = 1; i < kVoiceCount; ++i)
      if (s.voices[i].order < s.voices[pick].order) pick = i;
    if (!s.warnedSteal) {
      s.warnedSteal = true;
      Log::Warning("Audio: more than " + std::to_string(kVoiceCount) + " sounds at once; the oldest are cut");
    }
    // Ending the old sound through StopVoice also makes its source forget the number before the
    // slot is given away.
    StopVoice(pick);
  }
  Voice& v = s.voices[pick];
  v.owner = owner;
  v.clip.Reset(clip);
  v.position = 0.0;
  v.volumeScale = volumeScale;
  v.oneShot = oneShot;
  v.paused = false;
  v.fresh = true;
  v.spatial = owner->spatialBlend() > 0.0f;
  v.order = s.nextOrder++;
  // A main sound started during the global pause takes its voice now and waits in the output until
  // the resume.
  if (s.al) s.al->Start(pick, *clip, 0.0, s.Params(v), _paused);
  return pick;
}

void AudioSystem::StopVoice(int voice) {
  if (voice < 0 || voice >= kVoiceCount) return;
  Voice& v = _impl->voices[voice];
  if (!v.owner) return;
  // Otherwise the source would later seek or stop whatever sound takes this slot next. The number
  // differs when the ending voice is a one-shot, and the main sound is then left alone.
  if (v.owner->_voice == voice) v.owner->_voice = -1;
  if (_impl->al) _impl->al->Stop(voice);
  // Comes last because it clears the owner used above; this is what frees the slot and lets go of
  // the clip.
  v = Voice{};
}

void AudioSystem::StopVoicesOf(AudioSource* owner) {
  for (int i = 0; i < kVoiceCount; ++i)
    if (_impl->voices[i].owner == owner) StopVoice(i);
}

void AudioSystem::PauseVoicesOf(AudioSource* owner, bool paused) {
  for (int i = 0; i < kVoiceCount; ++i) {
    Voice& v = _impl->voices[i];
    if (v.owner != owner) continue;
    v.paused = paused;
    // Lifting the source's own pause does not start the sound while the global pause holds.
    if (_impl->al) _impl->al->SetPaused(i, paused || _paused);
  }
}

// The global pause is not looked at, so a sound held only by it still counts as playing. One-shots
// count too.
bool AudioSystem::IsPlaying(const AudioSource* owner) const {
  for (const Voice& v : _impl->voices)
    if (v.owner == owner && !v.paused) return true;
  return false;
}

float AudioSystem::VoiceTime(int voice) const {
  // The clip is tested as well because it can be unloaded before Update ends the voice, and its
  // frequency is needed below.
  if (voice < 0 || voice >= kVoiceCount || !_impl->voices[voice].clip) return 0.0f;
  const Voice& v = _impl->voices[voice];
  return static_cast<float>(v.position / v.clip->frequency());
}

void AudioSystem::SetVoiceTime(int voice, float seconds) {
  if (voice < 0 || voice >= kVoiceCount || !_impl->voices[voice].clip) return;
  Voice& v = _impl->voices[voice];
  // Held to the last frame, so a seek cannot land outside the clip: 10 s into a 2 s clip at 44100
  // Hz gives frame 88199. Negative times go to the start.
  double frames = std::clamp(static_cast<double>(seconds) * v.clip->frequency(), 0.0,
                             static_cast<double>(v.clip->samples() - 1));
  v.position = frames;
  if (_impl->al) _impl->al->Seek(voice, frames);
}

void AudioSystem::AddListener(AudioListener* listener) {
  // Removing first keeps a listener from being listed twice and moves one added again to the end,
  // where Params looks.
  RemoveListener(listener);
  _impl->listeners.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) { std::erase(_impl->listeners, listener); }

}  // namespace engine
