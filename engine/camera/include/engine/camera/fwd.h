#pragma once
// Forward declarations so headers that only pass camera-rig types around stay light.

namespace engine {

struct CameraPose;
struct CameraBlendDef;
enum class BlendEase;
class CameraBlender;
class VirtualCameraBase;
class VirtualCamera;
class CameraOffset;
class StateDrivenCamera;
class CameraBrain;
class CameraRig;

}  // namespace engine
