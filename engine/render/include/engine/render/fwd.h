#pragma once
// Forward declarations so that headers above the renderer stay light.

namespace engine {

class RenderDevice;
struct RenderDeviceDef;
class Renderer;
struct RenderEnvironment;
struct FrameStats;
class Mesh;
class MeshPrimitives;
class Material;
class Texture;
class RenderTexture;
class QuadBatch;
struct Image;
struct ImageDiff;
class CameraProjection;
class Frustum;
struct CameraRay;

}  // namespace engine
