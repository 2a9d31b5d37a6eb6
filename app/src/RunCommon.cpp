/*
 * Steps shared by the runs: picking the scene, feeding network and services, and turning the end
 * of the loop into an exit code.
 */
#include <engine/core/World.h>
#include <engine/net/HttpClient.h>
#include <engine/platform/Application.h>
#include <engine/platform/Log.h>
#include <engine/services/Services.h>

#include "Runs.h"

namespace app {

std::string StartScene(const Options& options) {
  if (!options.scene.empty()) return options.scene;
  const auto& shipped = engine::SceneManager::buildScenes();
  return shipped.empty() ? std::string() : shipped.front();
}

void PumpServices(float unscaledDt) {
  engine::HttpClient::Main().Poll();
  engine::Services::Update(unscaledDt);
}

int FinishedExitCode() {
  // A requested quit decides the code by itself; logged errors count only when the loop ended
  // otherwise.
  if (engine::Application::quitRequested()) return engine::Application::exitCode();
  return engine::Log::ErrorCount() > 0 ? 1 : 0;
}

}  // namespace app
