/*
 * Computes sound one sample at a time at kRate: recipes multiply oscillator, noise and filter
 * output by envelopes of the frame's time, add the parts together, and hand the sum over for
 * scaling to 16 bits. Noise, oscillators and filters carry state from one call to the next, so
 * each call stands for one step in order, and an added or dropped call changes what follows.
 */
#include "Synth.h"

#include <soundgen/SoundGen.h>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {

int Frames(double seconds) { return static_cast<int>(std::lround(seconds * kRate)); }
double TimeOf(int frame) { return static_cast<double>(frame) / kRate; }

// Xorshift never leaves a zero state, so a zero seed is swapped for a nonzero constant.
Noise::Noise(uint64_t seed) : _state(seed ? seed : 0x9E3779B97F4A7C15ull) {}

double Noise::Next() {
  _state ^= _state << 13;
  _state ^= _state >> 7;
  _state ^= _state << 17;
  // Top 53 bits to [0, 1), then to [-1, 1).
  return static_cast<double>(_state >> 11) * (2.0 / 9007199254740992.0) - 1.0;
}

double Noise::Range(double lo, double hi) { return lo + (hi - lo) * (Next() * 0.5 + 0.5); }

// Returns the phase before the step, so a new oscillator starts at 0. At 441 Hz each call adds
// 0.01 cycle; dropping whole cycles keeps the phase in [0, 1).
double Oscillator::Advance(double hz) {
  double p = _phase;
  _phase += hz / kRate;
  _phase -= std::floor(_phase);
  return p;
}

double Oscillator::Sine(double hz) { return std::sin(2.0 * std::numbers::pi * Advance(hz)); }

double Oscillator::SoftSquare(double hz) {
  double p = 2.0 * std::numbers::pi * Advance(hz);
  // These are the first terms of a unit square wave's Fourier series, so the ripple can pass 1
  // slightly.
  return (std::sin(p) + std::sin(3 * p) / 3 + std::sin(5 * p) / 5 + std::sin(7 * p) / 7) * (4.0 / std::numbers::pi);
}

double Decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }

// Both branches meet at 1 when t equals attack, so there is no step. With attack 0.004 and tau
// 0.05, t = 0.002 gives 0.5 and t = 0.054 about 0.37.
double Pluck(double t, double attack, double tau) {
  if (t < 0) return 0.0;
  if (t < attack) return t / attack;
  return Decay(t - attack, tau);
}

Biquad::Biquad(Kind kind, double hz, double q) : _kind(kind) { Set(hz, q); }

// Replaces the coefficients but keeps the past samples, so a sweep runs on without a restart. `q`
// must not be zero.
void Biquad::Set(double hz, double q) {
  // The upper limit, 19845 Hz, stays below half the sample rate.
  hz = std::clamp(hz, 10.0, kRate * 0.45);
  double w = 2.0 * std::numbers::pi * hz / kRate;
  double cw = std::cos(w), alpha = std::sin(w) / (2.0 * q);
  double b0, b1, b2;
  switch (_kind) {
    case Kind::Lowpass:
      b0 = (1 - cw) / 2, b1 = 1 - cw, b2 = (1 - cw) / 2;
      break;
    case Kind::Highpass:
      b0 = (1 + cw) / 2, b1 = -(1 + cw), b2 = (1 + cw) / 2;
      break;
    // Bandpass, with a gain of 1 at its centre.
    default:
      b0 = alpha, b1 = 0, b2 = -alpha;
      break;
  }
  double a0 = 1 + alpha;
  _b0 = b0 / a0, _b1 = b1 / a0, _b2 = b2 / a0;
  _a1 = -2 * cw / a0, _a2 = (1 - alpha) / a0;
}

double Biquad::Process(double x) {
  double y = _b0 * x + _b1 * _x1 + _b2 * _x2 - _a1 * _y1 - _a2 * _y2;
  // Older values move first, or both slots would hold the newest.
  _x2 = _x1, _x1 = x, _y2 = _y1, _y1 = y;
  return y;
}

// `offset` must not be negative and `src` must not be `dst`. Adding 50 frames at offset 80 to a
// buffer of 100 gives 130, with frames 80 to 99 summed.
void MixInto(Buffer& dst, const Buffer& src, int offset, double gain) {
  if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0);
  for (size_t i = 0; i < src.size(); ++i) dst[offset + i] += src[i] * gain;
}

engine::PcmData ToPcm(const Buffer& signal, double peak) {
  double top = 0;
  for (double v : signal) top = std::max(top, std::fabs(v));
  // A silent or empty signal gets scale 0 instead of a division by zero.
  double scale = top > 0 ? peak / top : 0.0;
  engine::PcmData pcm;
  pcm.channels = 1;
  pcm.frequency = kRate;
  pcm.samples.resize(signal.size());
  // A few milliseconds of fade: a sound cut off above zero clicks when it ends.
  int fade = std::min<int>(Frames(0.004), static_cast<int>(signal.size()));
  for (size_t i = 0; i < signal.size(); ++i) {
    double v = signal[i] * scale;
    size_t fromEnd = signal.size() - 1 - i;
    // The last sample has fromEnd 0 and so becomes exactly 0.
    if (fromEnd < static_cast<size_t>(fade)) v *= static_cast<double>(fromEnd) / fade;
    pcm.samples[i] = static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
  }
  return pcm;
}

}  // namespace soundgen
