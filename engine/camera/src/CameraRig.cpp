/*
 * Runs the camera system of a world from a late-update hook held for the extension's lifetime.
 * Components add and remove themselves, and each frame the cameras compute their poses, one live
 * camera is chosen, and the brains show it.
 */
#include "CameraRig.h"

#include <engine/camera/CameraBrain.h>
#include <engine/camera/StateDrivenCamera.h>
#include <engine/camera/VirtualCameraBase.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include <algorithm>

namespace engine {

CameraRig::CameraRig() : _world(World::Current()) {
  _hook = _world->AddHook(FramePhase::LateUpdate, [this] { Update(); });
}

CameraRig::~CameraRig() { _world->RemoveHook(_hook); }

CameraRig& CameraRig::Get() { return World::Current()->Extension<CameraRig>(); }

void CameraRig::Add(VirtualCameraBase* camera) {
  // Removing first keeps a camera from being listed twice and lets it take a new place and
  // activation number.
  Remove(camera);
  camera->_activation = ++_activations;
  int depth = 0;
  for (Transform* t = camera->transform()->parent(); t; t = t->parent()) ++depth;
  camera->_depth = depth;
  // Goes before the first shallower camera: with depths 3, 2, 1, a new 2 lands just before the 1.
  // Depth is measured only here, so later reparenting does not reorder the list.
  auto at = std::find_if(_cameras.begin(), _cameras.end(),
                         [&](const VirtualCameraBase* c) { return c->_depth < depth; });
  _cameras.insert(at, camera);
}

void CameraRig::Remove(VirtualCameraBase* camera) {
  std::erase(_cameras, camera);
  camera->_live = false;
}

void CameraRig::Add(CameraBrain* brain) {
  if (std::find(_brains.begin(), _brains.end(), brain) == _brains.end()) _brains.push_back(brain);
}

void CameraRig::Remove(CameraBrain* brain) { std::erase(_brains, brain); }

VirtualCameraBase* CameraRig::Live() const {
  VirtualCameraBase* best = nullptr;
  for (VirtualCameraBase* c : _cameras) {
    if (c->manager()) continue;
    if (!best || c->priority() > best->priority() ||
        (c->priority() == best->priority() && c->_activation > best->_activation))
      best = c;
  }
  return best;
}

void CameraRig::Update() {
  const float dt = Time::deltaTime();
  for (VirtualCameraBase* c : _cameras) c->_live = false;
  // Indexing: an update may enable or disable cameras (a game callback on a tween or event).
  for (size_t i = 0; i < _cameras.size(); ++i) {
    VirtualCameraBase* c = _cameras[i];
    c->UpdateCamera(dt);
    // Cleared after the update, so a snap requested by a new target lasts for one update.
    c->_fresh = false;
  }
  // Chosen after the updates, since those may have changed which cameras are enabled.
  VirtualCameraBase* live = Live();
  for (size_t i = 0; i < _brains.size(); ++i) _brains[i]->UpdateBrain(live);
}

}  // namespace engine
