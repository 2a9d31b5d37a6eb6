#pragma once
// Forward declarations so that headers above the audio layer stay light.

namespace engine {

class AudioClip;
class AudioListener;
class AudioMixerGroup;
class AudioSource;
class AudioSystem;
struct PcmData;

}  // namespace engine
