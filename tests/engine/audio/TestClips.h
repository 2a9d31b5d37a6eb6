/*
 * Builds mono 16-bit sine clips, and turns encoded bytes into the string form used for writing
 * test files.
 */
#pragma once
// Clips made in code for the audio tests.
#include <engine/audio/AudioClip.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

namespace audiotest {

// Amplitude is a fraction of full scale. A part frame is cut off: 0.25 s at 22050 Hz gives 5512
// samples.
inline engine::PcmData Sine(float hz, float seconds, float amplitude, int rate = 44100) {
  engine::PcmData pcm;
  pcm.channels = 1;
  pcm.frequency = rate;
  int n = static_cast<int>(seconds * rate);
  pcm.samples.resize(n);
  for (int i = 0; i < n; ++i)
    pcm.samples[i] = static_cast<int16_t>(
        std::lround(32767.0 * amplitude * std::sin(2.0 * std::numbers::pi * hz * i / rate)));
  return pcm;
}

// The arguments come in another order than in Sine: length first, pitch last.
inline std::unique_ptr<engine::AudioClip> SineClip(float seconds, float amplitude = 0.5f, float hz = 440.0f) {
  return engine::AudioClip::Create("sine", Sine(hz, seconds, amplitude));
}

inline std::string Bytes(const std::vector<uint8_t>& v) { return std::string(v.begin(), v.end()); }

}  // namespace audiotest
