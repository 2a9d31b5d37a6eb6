/*
 * Declares the video types for code needing only pointers or references.
 */
#pragma once

namespace engine {
class VideoClip;
class VideoPlayer;
class VideoImage;
struct VideoProbe;
}  // namespace engine
