// Counts heap allocations made by this thread while a flag is up, by replacing the global
// operator new for this test binary (OpenAL allocates with malloc, which is not counted:
// its mixer's own buffers are its business, ours are what this checks).
#include "TestClips.h"

#include <engine/audio/AudioSource.h>
#include <engine/audio/AudioSystem.h>
#include <engine/core/GameObject.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "testkit/WorldFixture.h"

namespace {
thread_local bool t_counting = false;
thread_local long t_allocations = 0;
void* Allocate(std::size_t size) {
  if (t_counting) ++t_allocations;
  return std::malloc(size ? size : 1);
}
}  // namespace

// Every plain form together, so each delete matches its new; the aligned forms stay the library's.
void* operator new(std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  if (void* p = Allocate(size)) return p;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return Allocate(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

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

    t_allocations = 0;
    t_counting = true;
    for (int frame = 0; frame < 200; ++frame) {
      s->PlayOneShot(step.get(), 0.5f);
      if (frame % 7 == 0) s->Play();
      audio.Update(0.016f);
    }
    t_counting = false;
    EXPECT_EQ(t_allocations, 0) << "output " << static_cast<int>(output);
    EXPECT_GT(audio.activeVoices(), 1);
  }
}

}  // namespace
