// The per-frame audio update with every voice busy, with and without a real mixer behind it,
// and the cost of starting a one-shot.
#include <engine/audio/AudioClip.h>
#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/GameObject.h>

#include <benchmark/benchmark.h>

#include "TestClips.h"
#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

// Fills the pool with one looping source per voice, so no voice falls idle while the updates are
// timed.
void BM_UpdateFullPool(benchmark::State& state) {
  testkit::WorldFixture fx;
  auto output = static_cast<AudioOutput>(state.range(0));
  AudioSystem& audio = AudioSystem::Get();
  audio.Open(output);
  auto clip = audiotest::SineClip(1.0f);
  for (int i = 0; i < AudioSystem::kVoiceCount; ++i) {
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(clip.get());
    s->SetLoop(true);
    // Every second source is spatial, so both kinds are part of the measured update.
    s->SetSpatialBlend(i % 2 ? 1.0f : 0.0f);
    s->Play();
  }
  for (auto _ : state) audio.Update(1.0f / 60);
  // Items are voices, not updates, which makes the reported rate a cost per voice.
  state.SetItemsProcessed(state.iterations() * audio.activeVoices());
}
BENCHMARK(BM_UpdateFullPool)
    ->Arg(static_cast<int>(AudioOutput::None))
    ->Arg(static_cast<int>(AudioOutput::Loopback))
    ->Unit(benchmark::kMicrosecond);

// No update runs between the starts, so the one-shots get no time to end. After the first
// kVoiceCount calls the pool is full, and the timing then includes making room by cutting the
// oldest sound.
void BM_PlayOneShot(benchmark::State& state) {
  testkit::WorldFixture fx;
  AudioSystem& audio = AudioSystem::Get();
  audio.Open(static_cast<AudioOutput>(state.range(0)));
  auto clip = audiotest::SineClip(0.1f);
  auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
  for (auto _ : state) s->PlayOneShot(clip.get());
}
BENCHMARK(BM_PlayOneShot)
    ->Arg(static_cast<int>(AudioOutput::None))
    ->Arg(static_cast<int>(AudioOutput::Loopback))
    ->Unit(benchmark::kNanosecond);

}  // namespace

// Supplies main() for the benchmarks registered above.
BENCHMARK_MAIN();
