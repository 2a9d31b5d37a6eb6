#pragma once
// Building blocks of the sound recipes: a seeded noise source, phase-continuous
// oscillators, envelopes and filters, all in double precision on plain sample buffers.
#include <engine/audio/AudioDecode.h>

#include <cstdint>
#include <vector>

namespace soundgen {

using Buffer = std::vector<double>;

int Frames(double seconds);
double TimeOf(int frame);

/// White noise in [-1, 1] from a fixed seed (xorshift), so recipes repeat exactly.
class Noise {
 public:
  explicit Noise(uint64_t seed);
  double Next();
  /// Uniform in [lo, hi].
  double Range(double lo, double hi);

 private:
  uint64_t _state;
};

/// Keeps its phase between calls, so the frequency may glide without clicks.
class Oscillator {
 public:
  double Sine(double hz);
  /// A band-limited-enough square: the first few odd harmonics.
  double SoftSquare(double hz);

 private:
  double Advance(double hz);
  double _phase = 0.0;  // in cycles
};

/// exp(-t / tau): the decay of struck things.
double Decay(double t, double tau);
/// Linear attack, exponential release from the peak; 0 before 0.
double Pluck(double t, double attack, double tau);

/// A resonant two-pole filter (RBJ cookbook forms); frequency may change per sample.
class Biquad {
 public:
  enum class Kind { Lowpass, Highpass, Bandpass };
  Biquad(Kind kind, double hz, double q);
  void Set(double hz, double q);
  double Process(double x);

 private:
  Kind _kind;
  double _b0 = 0, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  double _x1 = 0, _x2 = 0, _y1 = 0, _y2 = 0;
};

/// Adds `src` times `gain` into `dst` from `offset` frames on, growing `dst` if needed.
void MixInto(Buffer& dst, const Buffer& src, int offset, double gain = 1.0);

/// Scales to `peak` (0..1), fades the last few milliseconds out and quantises to 16-bit mono.
engine::PcmData ToPcm(const Buffer& signal, double peak);

}  // namespace soundgen
