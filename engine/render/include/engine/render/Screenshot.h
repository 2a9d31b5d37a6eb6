#pragma once
// Reading rendered pixels back to memory. Capture the window before RenderDevice::Present.
#include <engine/render/Image.h>
#include <engine/render/fwd.h>

namespace engine {

/// The window's (or offscreen context's) colour buffer; empty on the null device.
Image CaptureScreen(const RenderDevice& device);
/// A render texture's colour buffer; empty on the null device.
Image CaptureRenderTexture(const RenderTexture& target);

}  // namespace engine
