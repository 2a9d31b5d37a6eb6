#include "Sounds.h"

#include <cmath>

namespace soundgen {
namespace {

// Equal-tempered pitch of a note `semitones` away from A4.
double Note(int semitones) { return 440.0 * std::pow(2.0, semitones / 12.0); }

// A bright bell-like tone: a few decaying partials over a fundamental.
Buffer Chime(double hz, double seconds, double tau) {
  Buffer out(Frames(seconds));
  Oscillator f, h2, h3;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(static_cast<int>(i));
    out[i] = (f.Sine(hz) + 0.45 * h2.Sine(hz * 2) * Decay(t, tau * 0.5) + 0.2 * h3.Sine(hz * 3) * Decay(t, tau * 0.3)) *
             Pluck(t, 0.004, tau);
  }
  return out;
}

}  // namespace

// A soft heel on ground: a low thud with a short scuff of filtered noise.
Buffer Footstep() {
  Buffer out(Frames(0.14));
  Noise noise(11);
  Oscillator body;
  Biquad scuff(Biquad::Kind::Lowpass, 900, 0.8);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(static_cast<int>(i));
    double thud = body.Sine(95 - 40 * t / 0.14) * Pluck(t, 0.003, 0.035);
    double grit = scuff.Process(noise.Next()) * Pluck(t, 0.002, 0.02);
    out[i] = thud + 0.8 * grit;
  }
  return out;
}

// A building giving way: a falling, resonant crunch, then debris pattering down.
Buffer Smash() {
  Buffer out(Frames(0.9));
  Noise noise(23);
  Biquad crunch(Biquad::Kind::Lowpass, 3000, 2.5);
  Oscillator rumble;
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(static_cast<int>(i));
    crunch.Set(2800 * std::exp(-t * 5) + 150, 2.5);
    // The crackle: noise gated on and off at random gives a splintering texture.
    double gate = noise.Next() > -0.2 ? 1.0 : 0.25;
    out[i] = crunch.Process(noise.Next()) * gate * Pluck(t, 0.005, 0.18) + 0.6 * rumble.Sine(55) * Pluck(t, 0.01, 0.25);
  }
  Noise scatter(37);
  for (int k = 0; k < 14; ++k) {
    double at = scatter.Range(0.08, 0.75);
    double pitch = scatter.Range(1800, 5200);
    Buffer bit(Frames(0.05));
    Biquad ring(Biquad::Kind::Bandpass, pitch, 6);
    for (size_t i = 0; i < bit.size(); ++i) bit[i] = ring.Process(scatter.Next()) * Decay(TimeOf(static_cast<int>(i)), 0.008);
    MixInto(out, bit, Frames(at), 2.5 * (1.0 - at));
  }
  return out;
}

// The classic pick-up: a short high note jumping up a fourth.
Buffer Coin() {
  Buffer out;
  MixInto(out, Chime(Note(14), 0.09, 0.05), 0);               // B5
  MixInto(out, Chime(Note(19), 0.35, 0.12), Frames(0.075));   // E6
  return out;
}

// A bubble swelling and bursting: a rising sweep with a tick at its end.
Buffer GrowthPop() {
  Buffer out(Frames(0.22));
  Oscillator osc;
  Noise noise(41);
  Biquad tick(Biquad::Kind::Highpass, 2500, 0.7);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(static_cast<int>(i));
    double hz = 260 + 900 * (t / 0.22) * (t / 0.22);
    double body = osc.Sine(hz) * (t < 0.14 ? t / 0.14 : Decay(t - 0.14, 0.02));
    double burst = tick.Process(noise.Next()) * Pluck(t - 0.14, 0.001, 0.01);
    out[i] = body + 0.7 * burst;
  }
  return out;
}

// A blow landing: a deep pitch-dropping thump under a dull slap.
Buffer Punch() {
  Buffer out(Frames(0.3));
  Oscillator osc;
  Noise noise(53);
  Biquad slap(Biquad::Kind::Lowpass, 1600, 1.2);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(static_cast<int>(i));
    double thump = osc.Sine(45 + 110 * std::exp(-t * 30)) * Pluck(t, 0.002, 0.08);
    double hit = slap.Process(noise.Next()) * Pluck(t, 0.001, 0.025);
    out[i] = thump + 0.9 * hit;
  }
  return out;
}

// Air moving past: band-passed noise whose centre rises and falls with its loudness.
Buffer Whoosh() {
  const double length = 0.5;
  Buffer out(Frames(length));
  Noise noise(67);
  Biquad band(Biquad::Kind::Bandpass, 400, 1.5);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(static_cast<int>(i)) / length;
    double swell = std::sin(3.14159265358979 * t);
    band.Set(350 + 1600 * swell * swell, 1.5);
    out[i] = band.Process(noise.Next()) * swell * swell;
  }
  return out;
}

// A button: a tiny, dry blip.
Buffer Click() {
  Buffer out(Frames(0.035));
  Oscillator osc;
  Noise noise(71);
  for (size_t i = 0; i < out.size(); ++i) {
    double t = TimeOf(static_cast<int>(i));
    out[i] = (osc.Sine(1900) + 0.3 * noise.Next()) * Pluck(t, 0.0005, 0.006);
  }
  return out;
}

// Victory: an arpeggio up the major triad, then the whole chord ringing.
Buffer WinJingle() {
  Buffer out;
  const int steps[] = {3, 7, 10, 15};  // C5 E5 G5 C6
  for (int k = 0; k < 4; ++k) MixInto(out, Chime(Note(steps[k]), 0.4, 0.16), Frames(0.13 * k), 0.8);
  for (int s : steps) {
    Buffer ring(Frames(1.0));
    Oscillator tone;
    for (size_t i = 0; i < ring.size(); ++i) {
      double t = TimeOf(static_cast<int>(i));
      ring[i] = tone.SoftSquare(Note(s)) * 0.25 * Pluck(t, 0.02, 0.35);
    }
    MixInto(out, ring, Frames(0.55), 0.6);
  }
  return out;
}

}  // namespace soundgen
