// Kept apart from Settings.cpp so that code which builds its settings by hand (tests, tools)
// does not pull in the application layer.
#include <engine/services/Settings.h>
#include <engine/platform/Application.h>

#include <cstdlib>

namespace engine {

Settings Settings::LoadDefault() {
  const std::string& data = Application::persistentDataPath();
  const char* file = std::getenv("GLORM_SETTINGS");
  return Load(file && *file ? std::string(file) : data + "/settings.json", data);
}

}  // namespace engine
