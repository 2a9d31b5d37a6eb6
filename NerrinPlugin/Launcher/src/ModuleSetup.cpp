/*
 * Logs an error when a setup display is requested from a text-only module, and otherwise does
 * nothing.
 */
#include <NerrinPlugin/Launcher/ModuleSetup.h>

#include <engine/platform/Log.h>

namespace NerrinPlugin::Launcher {

void ModuleSetup::DisplaySetup() {
  if (!TextOnly()) return;
  engine::Log::Error("Trying to display setups for module " + _name +
                     ", but this module is text only and has no setup display.");
}

}  // namespace NerrinPlugin::Launcher
