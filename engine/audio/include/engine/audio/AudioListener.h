#pragma once
// The ears of the scene, usually on the camera. Spatial sources are heard relative to the
// most recently enabled listener. The static controls act on every sound of the world:
// the game's sound switch uses SetPause.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace engine {

class AudioListener final : public Component {
  ENGINE_TYPE(AudioListener)
 public:
  AudioListener();
  ~AudioListener() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// Freezes every sound where it is (sources keep reporting isPlaying); false resumes them.
  /// Main clips started while paused wait for the resume; one-shots started then are dropped.
  static void SetPause(bool paused);
  static bool pause();
  /// Master gain over everything, 0..1.
  static void SetVolume(float volume);
  static float volume();
};

}  // namespace engine
