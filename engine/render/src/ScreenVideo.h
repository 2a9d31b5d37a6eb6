#pragma once
// Starting SDL video for a visible window, shared by the display connection and the window
// device so that both stand on the same driver and the same connection.
#include <string>

namespace engine::screen_video {

/// True for SDL's drivers that show nothing on a screen.
bool IsScreenless(const char* driver);

/// Takes one reference on SDL video running on a driver that shows windows, starting it
/// when needed; "" or a message for the user. `refusals` counts the refused attempts.
std::string Acquire(int* refusals = nullptr);
/// Gives back a reference taken by Acquire.
void Release();

}  // namespace engine::screen_video
