/*
 * Sets the reference resolution of the canvas scaler on its own object to the screen size, read
 * once on the first frame; a later change of size is not followed.
 */
#include <game/hud/CanvasScalerSetup.h>

#include <engine/platform/Application.h>
#include <engine/ui/CanvasScaler.h>

namespace game {

void CanvasScalerSetup::OnCreated() { _canvasScaler = GetComponent<engine::CanvasScaler>(); }

void CanvasScalerSetup::OnFirstFrame() {
  if (engine::CanvasScaler* s = _canvasScaler.get()) {
    const engine::Vector2Int screen = engine::Application::screenSize();
    s->SetReferenceResolution({static_cast<float>(screen.x), static_cast<float>(screen.y)});
  }
}

}  // namespace game

using game::CanvasScalerSetup;
ENGINE_REGISTER_COMPONENT(CanvasScalerSetup)
