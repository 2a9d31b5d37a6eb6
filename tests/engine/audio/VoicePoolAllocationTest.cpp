// Counts heap allocations made by this thread (OpenAL allocates with malloc, which is not
// counted: its mixer's own buffers are its business, ours are what this checks).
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
    s->PlayOneShot(step.get());  // first play of each clip makes its buffer
    audio.Update(0.016f);

    testkit::AllocationCounter allocations;
    for (int frame = 0; frame < 200; ++frame) {
      s->PlayOneShot(step.get(), 0.5f);
      if (frame % 7 == 0) s->Play();
      audio.Update(0.016f);
    }
    EXPECT_EQ(allocations.Count(), 0) << "output " << static_cast<int>(output);
    EXPECT_GT(audio.activeVoices(), 1);
  }
}

}  // namespace
