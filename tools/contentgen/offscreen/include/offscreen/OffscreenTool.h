#pragma once
// The set-up shared by the tools that render content offscreen (docshots, xpromoclips,
// producticons): none of them may touch a player's save or sound device.
#include <engine/render/RenderDevice.h>

#include <memory>
#include <string>

namespace offscreen {

/// A throwaway data folder, OpenAL's null output, SDL's offscreen driver and `content` as the
/// content folder; then an offscreen device of `width`x`height` whose size becomes the
/// screen's. Null, with the reason printed after "`tool`: ", when that cannot be done.
std::unique_ptr<engine::RenderDevice> StartOffscreenTool(const char* tool, const std::string& content, int width,
                                                         int height);

}  // namespace offscreen
