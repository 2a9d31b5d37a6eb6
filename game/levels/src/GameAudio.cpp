/*
 * Remembers the last requested pause state while passing it to the engine's listener, so paused()
 * answers from here.
 */
#include <game/levels/GameAudio.h>

#include <engine/audio/AudioListener.h>

namespace game {
namespace {
bool g_paused = false;
}  // namespace

void GameAudio::SetPaused(bool paused) {
  g_paused = paused;
  engine::AudioListener::SetPause(paused);
}

bool GameAudio::paused() { return g_paused; }

}  // namespace game
