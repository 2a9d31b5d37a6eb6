#pragma once
// GLSL ES 3.00 sources of the renderer's programs.

namespace engine::shaders {

extern const char* const kMeshVertex;
extern const char* const kAnimatedVertex;
extern const char* const kMeshFragment;
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
extern const char* const kQuadVertex;
extern const char* const kQuadFragment;

}  // namespace engine::shaders
