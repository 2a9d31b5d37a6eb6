/*
 * Feeds byte buffers built in memory to the decoders and compares the 16-bit samples or the error
 * text that comes back. The engine's own encoder covers the plain 16-bit case, while a small WAV
 * builder makes the other encodings and the broken headers. Both tables name their cases, and the
 * name is printed on failure because the loops share one set of checks.
 */
#include <engine/audio/AudioDecode.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace engine;

namespace {

// A WAV file with a chosen format chunk, for the encodings the encoder does not write.
std::vector<uint8_t> Wav(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits,
                         const std::vector<uint8_t>& data, bool extraChunk = false) {
  // Fields are appended in file order and little-endian, whatever the host's byte order. The
  // header is written as asked, without checks, so that a test can produce files the decoder must
  // refuse.
  std::vector<uint8_t> o;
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
  tag("RIFF");
  // The RIFF size stays zero, so the cases that succeed also show that decoding does not depend on
  // it.
  put32(0);
  tag("WAVE");
  if (extraChunk) {
    // An odd-sized chunk before the format: readers must skip it and its pad byte.
    tag("LIST");
    put32(3);
    o.insert(o.end(), {'a', 'b', 'c', 0});
  }
  tag("fmt ");
  put32(16);
  put16(format);
  put16(channels);
  put32(rate);
  put32(rate * channels * bits / 8);
  // Bytes per frame: 4 for 16-bit stereo. The division is whole, so the 4-bit mono case writes 0.
  put16(static_cast<uint16_t>(channels * bits / 8));
  put16(bits);
  tag("data");
  put32(static_cast<uint32_t>(data.size()));
  o.insert(o.end(), data.begin(), data.end());
  return o;
}

// Copies the floats' memory as it is, four bytes each, in the host's byte order.
std::vector<uint8_t> Floats(const std::vector<float>& v) {
  std::vector<uint8_t> o(v.size() * 4);
  std::memcpy(o.data(), v.data(), o.size());
  return o;
}

}  // namespace

TEST(AudioDecode, Pcm16RoundTripsThroughTheEncoder) {
  PcmData in;
  in.channels = 2;
  in.frequency = 22050;
  in.samples = {0, 1, -1, 32767, -32768, 1234};
  PcmData out;
  std::string error;
  auto bytes = EncodeWav16(in);
  // A 44-byte header, then six samples of two bytes.
  ASSERT_EQ(bytes.size(), 44u + 12u);
  ASSERT_TRUE(DecodeAudio(bytes, out, &error)) << error;
  EXPECT_EQ(out.channels, 2);
  EXPECT_EQ(out.frequency, 22050);
  EXPECT_EQ(out.samples, in.samples);
  EXPECT_EQ(out.frames(), 3);
}

// Float 0.5 becomes 16383.5 and rounds to 16384, and 2.0 is held at 32767. Unsigned 8-bit is
// centred on 128, so 255 becomes 127 << 8. The 24-bit bytes 00 00 40 are 0x400000, whose top 16
// bits are 0x4000. In the last case a stereo frame takes four bytes, so the fifth is dropped.
TEST(AudioDecode, OtherEncodingsBecomeSixteenBit) {
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    std::vector<int16_t> expected;
  } cases[] = {
      {"float, clipped beyond full scale", Wav(3, 1, 44100, 32, Floats({0.0f, 0.5f, -1.0f, 2.0f})),
       {0, 16384, -32767, 32767}},
      {"unsigned 8-bit", Wav(1, 1, 8000, 8, {128, 255, 0}), {0, 127 << 8, -32768}},
      {"24-bit keeps the top bits", Wav(1, 1, 48000, 24, {0x00, 0x00, 0x40, 0xff, 0xff, 0xff}), {0x4000, -1}},
      {"chunks before the format are skipped", Wav(1, 1, 44100, 16, {0x10, 0x00}, true), {16}},
      {"a partial last frame is dropped", Wav(1, 2, 44100, 16, {1, 0, 2, 0, 3}), {1, 2}},
  };
  for (const auto& c : cases) {
    PcmData out;
    std::string error;
    ASSERT_TRUE(DecodeWav(c.file, out, &error)) << c.name << ": " << error;
    EXPECT_EQ(out.samples, c.expected) << c.name;
  }
}

TEST(AudioDecode, RejectsWhatItCannotPlayWithAReason) {
  std::vector<uint8_t> fmtOnly = Wav(1, 1, 44100, 16, {});
  // 12 bytes of RIFF header, 8 of chunk header and 16 of format make 36.
  fmtOnly.resize(36);  // cut before the data chunk
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    const char* reason;
  } cases[] = {
      {"empty", {}, "unknown sound format"},
      {"text", {'h', 'e', 'l', 'l', 'o'}, "unknown sound format"},
      {"six channels", Wav(1, 6, 44100, 16, {0, 0}), "mono and stereo"},
      {"ADPCM", Wav(2, 1, 44100, 4, {0, 0}), "unsupported WAVE encoding"},
      {"no data chunk", fmtOnly, "no data chunk"},
      {"zero rate", Wav(1, 1, 0, 16, {0, 0}), "sample rate"},
      {"Ogg signature, garbage after", {'O', 'g', 'g', 'S', 1, 2, 3, 4, 5, 6}, "Ogg Vorbis"},
  };
  // These go through DecodeAudio, not DecodeWav, because some cases test how the format is
  // recognised. Only part of the message is compared, so its wording may grow around the reason.
  for (const auto& c : cases) {
    PcmData out;
    std::string error;
    EXPECT_FALSE(DecodeAudio(c.file, out, &error)) << c.name;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
  }
}
