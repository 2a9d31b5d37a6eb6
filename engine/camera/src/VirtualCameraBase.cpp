/*
 * Keeps a camera listed in the rig while it is enabled, first handing it to the nearest
 * StateDrivenCamera above it.
 */
#include <engine/camera/StateDrivenCamera.h>
#include <engine/camera/VirtualCameraBase.h>
#include <engine/core/Transform.h>

#include "CameraRig.h"

namespace engine {

void VirtualCameraBase::OnEnabled() {
  _fresh = true;
  _manager = nullptr;
  // The lookup also checks its starting object, so it begins at the parent to skip this object's
  // own components; inactive ancestors count.
  if (Transform* parent = transform()->parent())
    _manager = parent->gameObject()->GetComponentInParent<StateDrivenCamera>(true);
  if (_manager) _manager->Adopt(this);
  CameraRig::Get().Add(this);
}

void VirtualCameraBase::OnDisabled() { CameraRig::Get().Remove(this); }

}  // namespace engine
