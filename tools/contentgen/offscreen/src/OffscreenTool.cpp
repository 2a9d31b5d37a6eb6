/*
 * Redirects the process to throwaway data, silent audio and windowless video through environment
 * variables, then creates the device; a null return leaves whatever was already redirected in
 * place.
 */
#include <offscreen/OffscreenTool.h>

#include <engine/platform/Application.h>

#include <cstdio>
#include <cstdlib>

namespace offscreen {

std::unique_ptr<engine::RenderDevice> StartOffscreenTool(const char* tool, const std::string& content, int width,
                                                         int height) {
  // mkdtemp overwrites the six X's in place, so the template must be a writable string.
  std::string dataFolder = std::string("/tmp/") + tool + "-XXXXXX";
  if (!mkdtemp(dataFolder.data())) {
    std::fprintf(stderr, "%s: cannot make a data folder below /tmp\n", tool);
    return nullptr;
  }
  // The final 1 replaces a value inherited from the shell.
  setenv("GLORM_DATA_DIR", dataFolder.c_str(), 1);
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("SDL_VIDEODRIVER", "offscreen", 1);
  engine::Application::SetContentPath(content);

  engine::RenderDeviceDef def;
  def.backend = engine::RenderBackend::Offscreen;
  def.width = width;
  def.height = height;
  def.vsync = false;
  std::string error;
  auto device = engine::RenderDevice::Create(def, &error);
  if (!device) {
    std::fprintf(stderr, "%s: cannot render offscreen: %s\n", tool, error.c_str());
    return nullptr;
  }
  // Takes the size from the created device, not from the request.
  engine::Application::SetScreenSize({device->width(), device->height()});
  return device;
}

}  // namespace offscreen
