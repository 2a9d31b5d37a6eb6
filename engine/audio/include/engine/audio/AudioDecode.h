#pragma once
// Sound files to 16-bit samples and back. Everything here works on bytes in memory, so
// decoding is the same for content files, downloads and tests.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// Interleaved signed 16-bit samples.
struct PcmData {
  std::vector<int16_t> samples;
  int channels = 0;   ///< 1 or 2.
  int frequency = 0;  ///< Frames per second (44100 typical).
  int frames() const { return channels > 0 ? static_cast<int>(samples.size()) / channels : 0; }
};

/// RIFF WAVE: PCM 8/16/24/32-bit or IEEE float 32-bit, mono or stereo. False with a reason.
bool DecodeWav(std::span<const uint8_t> bytes, PcmData& out, std::string* error = nullptr);
/// Ogg Vorbis, mono or stereo. False with a reason.
bool DecodeOgg(std::span<const uint8_t> bytes, PcmData& out, std::string* error = nullptr);
/// Picks the decoder from the file's signature.
bool DecodeAudio(std::span<const uint8_t> bytes, PcmData& out, std::string* error = nullptr);

/// A canonical 44-byte-header PCM16 WAV file of `pcm`.
std::vector<uint8_t> EncodeWav16(const PcmData& pcm);

}  // namespace engine
