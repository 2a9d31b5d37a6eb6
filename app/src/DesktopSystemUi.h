#pragma once
// The window's own backends for what only the system can show: links go to the desktop's
// opener (xdg-open, started without a shell so a link is never read as a command), alerts
// come up as a message box over the game window.
namespace app {

/// `sdlWindow`: the SDL_Window the alerts belong to.
void InstallDesktopSystemUi(void* sdlWindow);
void RemoveDesktopSystemUi();

}  // namespace app
