#pragma once
// Every run installs the touch-to-interface bridge, headless too, so the autoplay bot's
// injected taps press buttons; the app knows it by its own name.
#include <engine/ui/TouchPointerBridge.h>

namespace app {

using PointerBridge = engine::TouchPointerBridge;

}  // namespace app
