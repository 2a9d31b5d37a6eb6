/*
 * Converts sound files held in memory to interleaved 16-bit samples, and writes such samples out
 * again as a WAV. DecodeAudio picks the Ogg or the WAV decoder by the first four bytes, not by a
 * file name. Both decoders touch the output only after their checks have passed, so a failed call
 * leaves it as it was and gives the reason in the error string, if there is one.
 */
#include <engine/audio/AudioDecode.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine {
namespace {

// Puts the bytes together as little-endian whatever the host's order. The top byte is made
// unsigned first, because 128 or more shifted by 24 would reach the sign bit of an int.
uint32_t U32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

bool Fail(std::string* error, const char* why) {
  if (error) *error = why;
  return false;
}

int16_t FromFloat(float v) {
  if (!(v == v)) return 0;  // NaN
  v = v < -1.0f ? -1.0f : (v > 1.0f ? 1.0f : v);
  return static_cast<int16_t>(std::lround(v * 32767.0f));
}

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;

}  // namespace

bool DecodeWav(std::span<const uint8_t> b, PcmData& out, std::string* error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
    return Fail(error, "not a RIFF WAVE file");
  uint16_t format = 0, channels = 0, bits = 0;
  uint32_t rate = 0;
  bool haveFmt = false;
  const uint8_t* data = nullptr;
  size_t dataSize = 0;
  size_t pos = 12;
  // Each chunk is a four-byte tag, a four-byte size and then its content. Unknown tags are stepped
  // over, and the walk ends at the data chunk, so the format chunk has to come before it.
  while (pos + 8 <= b.size()) {
    const uint8_t* chunk = b.data() + pos;
    size_t size = U32(chunk + 4);
    size_t avail = b.size() - pos - 8;
    if (std::memcmp(chunk, "fmt ", 4) == 0) {
      if (size < 16 || size > avail) return Fail(error, "WAVE format chunk is short");
      format = U16(chunk + 8);
      channels = U16(chunk + 10);
      rate = U32(chunk + 12);
      bits = U16(chunk + 22);
      if (format == kExtensible) {
        // The actual format is read from bytes 24 and 25 of the content, so at least 26 must be
        // there.
        if (size < 26) return Fail(error, "WAVE extensible format chunk is short");
        format = U16(chunk + 32);  // first two bytes of the sub-format GUID
      }
      haveFmt = true;
    } else if (std::memcmp(chunk, "data", 4) == 0) {
      // Streaming writers leave the size open (0 or 0xFFFFFFFF): take what the file holds.
      data = chunk + 8;
      dataSize = size > avail || size == 0 ? avail : size;
      break;
    }
    // Stepping over a chunk that claims more than the file holds would put pos past the end; the
    // checks below judge what was found so far.
    if (size > avail) break;
    pos += 8 + size + (size & 1);  // chunks are padded to even sizes
  }
  if (!haveFmt) return Fail(error, "WAVE file has no format chunk");
  if (!data) return Fail(error, "WAVE file has no data chunk");
  if (channels != 1 && channels != 2) return Fail(error, "only mono and stereo sounds are supported");
  if (rate < 1000 || rate > 384000) return Fail(error, "WAVE sample rate out of range");
  bool pcm = format == kPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  bool flt = format == kFloat && bits == 32;
  if (!pcm && !flt) return Fail(error, "unsupported WAVE encoding (PCM 8/16/24/32-bit or float 32-bit expected)");

  size_t bytesPer = bits / 8;
  // Counts whole frames only: 1003 bytes of 16-bit stereo make 250 frames, so 500 values, and the
  // last three bytes are dropped.
  size_t count = dataSize / (bytesPer * channels) * channels;
  out.channels = channels;
  out.frequency = static_cast<int>(rate);
  out.samples.resize(count);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* s = data + i * bytesPer;
    int16_t v;
    if (flt) {
      float f;
      std::memcpy(&f, s, 4);
      v = FromFloat(f);
    } else if (bits == 8) {
      // The middle value 128 is silence: 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
      v = static_cast<int16_t>((int(s[0]) - 128) << 8);  // 8-bit WAV is unsigned
    } else {
      // Keep the top 16 bits of wider samples.
      v = static_cast<int16_t>(U16(s + bytesPer - 2));
    }
    out.samples[i] = v;
  }
  return true;
}

bool DecodeOgg(std::span<const uint8_t> b, PcmData& out, std::string* error) {
  // stb_vorbis takes the length as an int, so a larger size would not survive the cast below.
  if (b.size() > static_cast<size_t>(INT32_MAX)) return Fail(error, "Ogg file too large");
  int channels = 0, rate = 0;
  short* decoded = nullptr;
  int frames = stb_vorbis_decode_memory(b.data(), static_cast<int>(b.size()), &channels, &rate, &decoded);
  if (frames < 0 || !decoded) {
    // The buffer was allocated by stb_vorbis and belongs to the caller, so each way out from here
    // on frees it; freeing null does nothing.
    std::free(decoded);
    return Fail(error, "not a readable Ogg Vorbis stream");
  }
  if (channels != 1 && channels != 2) {
    std::free(decoded);
    return Fail(error, "only mono and stereo sounds are supported");
  }
  out.channels = channels;
  out.frequency = rate;
  // The frame count is per channel, so 100 stereo frames are 200 values.
  out.samples.assign(decoded, decoded + static_cast<size_t>(frames) * channels);
  std::free(decoded);
  return true;
}

bool DecodeAudio(std::span<const uint8_t> b, PcmData& out, std::string* error) {
  if (b.size() >= 4 && std::memcmp(b.data(), "OggS", 4) == 0) return DecodeOgg(b, out, error);
  if (b.size() >= 4 && std::memcmp(b.data(), "RIFF", 4) == 0) return DecodeWav(b, out, error);
  return Fail(error, "unknown sound format (WAV or Ogg Vorbis expected)");
}

std::vector<uint8_t> EncodeWav16(const PcmData& pcm) {
  std::vector<uint8_t> o;
  uint32_t dataBytes = static_cast<uint32_t>(pcm.samples.size() * 2);
  o.reserve(44 + dataBytes);
  auto put32 = [&](uint32_t v) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  auto put16 = [&](uint16_t v) {
    o.push_back(static_cast<uint8_t>(v));
    o.push_back(static_cast<uint8_t>(v >> 8));
  };
  auto tag = [&](const char* t) {
    for (int i = 0; i < 4; ++i) o.push_back(static_cast<uint8_t>(t[i]));
  };
  uint16_t ch = static_cast<uint16_t>(pcm.channels);
  uint32_t rate = static_cast<uint32_t>(pcm.frequency);
  tag("RIFF");
  // The size leaves out the first eight bytes, the tag and the size itself: 44 header bytes less 8
  // are 36.
  put32(36 + dataBytes);
  tag("WAVE");
  tag("fmt ");
  put32(16);
  put16(kPcm);
  put16(ch);
  put32(rate);
  // Bytes per second, followed by bytes per frame: 44100 Hz stereo gives 176400 and 4.
  put32(rate * ch * 2);
  put16(static_cast<uint16_t>(ch * 2));
  put16(16);
  tag("data");
  put32(dataBytes);
  for (int16_t s : pcm.samples) put16(static_cast<uint16_t>(s));
  return o;
}

}  // namespace engine
