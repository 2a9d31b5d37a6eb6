#include <game/levels/GameAudio.h>

namespace game {
namespace {
IAudioPause* g_backend = nullptr;
bool g_paused = false;
}  // namespace

void GameAudio::SetBackend(IAudioPause* backend) {
  g_backend = backend;
  if (g_backend) g_backend->SetAudioPaused(g_paused);
}

void GameAudio::SetPaused(bool paused) {
  g_paused = paused;
  if (g_backend) g_backend->SetAudioPaused(paused);
}

bool GameAudio::paused() { return g_paused; }

}  // namespace game
