#pragma once
// Whether the overlay has an ImGui frame open, for the widget calls of game panels.
namespace engine::detail {

bool& OverlayFrameOpen();

}  // namespace engine::detail
