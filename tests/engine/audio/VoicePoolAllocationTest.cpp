// Counts every heap allocation made by this thread, OpenAL's included: a voice replaying
// a clip it already holds must not make OpenAL allocate either.
#include "TestClips.h"

#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/GameObject.h>
#include <gtest/gtest.h>


#include "testkit/AllocationCounter.h"
#include "testkit/WorldFixture.h"

using namespace engine;

namespace {

TEST(VoicePool, OneShotsAllocateNothingOnceWarm) {
  for (AudioOutput output : {AudioOutput::None, AudioOutput::Loopback}) {
    testkit::WorldFixture fx;
    AudioSystem& audio = AudioSystem::Get();
    audio.Open(output);
    auto step = audiotest::SineClip(0.05f);
    auto coin = audiotest::SineClip(0.2f);
    auto* s = GameObject::Create("Speaker")->AddComponent<AudioSource>();
    s->SetClip(coin.get());
    s->SetLoop(true);
    s->Play();
    auto frames = [&](int count) {
      for (int frame = 0; frame < count; ++frame) {
        s->PlayOneShot(step.get(), 0.5f);
        if (frame % 7 == 0) s->Play();
        audio.Update(0.016f);
      }
    };
    // Warm: the first play of each clip makes its buffer, and OpenAL sets up each source's
    // queue and mixer state on its first start.
    frames(100);

    testkit::AllocationCounter allocations;
    frames(200);
    EXPECT_EQ(allocations.Count(), 0) << "output " << static_cast<int>(output);
    EXPECT_GT(audio.activeVoices(), 1);
  }
}

}  // namespace
