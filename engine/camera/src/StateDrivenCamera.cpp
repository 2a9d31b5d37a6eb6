/*
 * Acts as one virtual camera whose shot comes from its children. Each update reads the animator's
 * state, maps its hash through the instructions to a child, and lets an inner blender move to that
 * child's pose. The result becomes this camera's own pose, so a brain can blend it with others in
 * turn. Children must have been updated earlier in the frame.
 */
#include <engine/anim/Animator.h>
#include <engine/anim/AnimatorHash.h>
#include <engine/camera/StateDrivenCamera.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include <algorithm>

namespace engine {

void StateDrivenCamera::Instruction::Fields(FieldVisitor& f) { f("state", state)("camera", camera)("blend", blend); }

StateDrivenCamera::StateDrivenCamera() = default;
StateDrivenCamera::~StateDrivenCamera() = default;

void StateDrivenCamera::Fields(FieldVisitor& f) {
  f("_priority", _priority)("_animator", _animator)("_layer", _layer)("_instructions", _instructions)(
      "_defaultBlend", _defaultBlend);
  RefreshHashes();
}

// Hashes run parallel to the instructions by index, so this must follow every change to that list.
void StateDrivenCamera::RefreshHashes() {
  _stateHashes.resize(_instructions.size());
  for (size_t i = 0; i < _instructions.size(); ++i) _stateHashes[i] = AnimatorStringToHash(_instructions[i].state);
  _lastState = 0;  // look at the animator's state afresh
}

void StateDrivenCamera::OnEnabled() {
  _children.clear();
  // A camera counts as a child only if the nearest state-driven camera above it is this one; those
  // under a nested one belong to that one.
  for (VirtualCameraBase* c : GetComponentsInChildren<VirtualCameraBase>(true))
    if (c != this && c->transform()->parent() &&
        c->transform()->parent()->gameObject()->GetComponentInParent<StateDrivenCamera>(true) == this)
      _children.push_back(c);
  RefreshHashes();
  VirtualCameraBase::OnEnabled();
}

void StateDrivenCamera::OnDisabled() {
  VirtualCameraBase::OnDisabled();
  // Lets go of the child, while the blender keeps its last pose.
  _blender.SetTarget(nullptr, {});
}

void StateDrivenCamera::Adopt(VirtualCameraBase* child) {
  if (std::find(_children.begin(), _children.end(), child) == _children.end()) _children.push_back(child);
}

void StateDrivenCamera::SetAnimator(Animator* animator) {
  _animator = animator;
  _lastState = 0;
}

void StateDrivenCamera::SetInstructions(std::vector<Instruction> instructions) {
  _instructions = std::move(instructions);
  RefreshHashes();
}

bool StateDrivenCamera::SetLiveCamera(std::string_view name) {
  for (VirtualCameraBase* c : _children)
    if (c->gameObject()->name() == name) return SetLiveCamera(c);
  return false;
}

bool StateDrivenCamera::SetLiveCamera(VirtualCameraBase* camera) {
  // Only a managed child can be shown; others are refused and the current shot stays.
  if (!camera || std::find(_children.begin(), _children.end(), camera) == _children.end()) return false;
  Show(camera);
  return true;
}

const CameraBlendDef& StateDrivenCamera::BlendInto(const VirtualCameraBase* camera) const {
  for (const Instruction& i : _instructions)
    if (i.camera.get() == camera && i.blend.duration >= 0) return i.blend;
  return _defaultBlend;
}

void StateDrivenCamera::Show(VirtualCameraBase* camera) {
  if (camera == _blender.target()) return;
  _blender.SetTarget(camera, BlendInto(camera));
}

void StateDrivenCamera::FollowAnimator() {
  Animator* a = _animator.get();
  if (!a || _layer < 0 || _layer >= a->layerCount()) return;
  // Mid-transition the state being entered decides, so the shot starts moving with it.
  AnimatorStateInfo info =
      a->IsInTransition(_layer) ? a->GetNextAnimatorStateInfo(_layer) : a->GetCurrentAnimatorStateInfo(_layer);
  if (info.nameHash == 0 || info.nameHash == _lastState) return;
  // Remembered even when no instruction matches, so a camera picked by name stays until the state
  // changes again.
  _lastState = info.nameHash;
  // An instruction whose camera is gone is passed over, and a later one for the same state can
  // still match.
  for (size_t i = 0; i < _instructions.size(); ++i)
    if (_stateHashes[i] == info.nameHash)
      if (VirtualCameraBase* c = _instructions[i].camera.get()) {
        Show(c);
        return;
      }
}

void StateDrivenCamera::UpdateCamera(float dt) {
  FollowAnimator();
  // Also reached when the shown child has been destroyed. Disabled cameras are skipped here,
  // unlike in the animator's choice.
  if (!_blender.target()) {
    // Nothing chosen yet: the first instruction's camera, else the first child.
    VirtualCameraBase* first = nullptr;
    for (const Instruction& i : _instructions)
      if (!first && i.camera && i.camera->isActiveAndEnabled()) first = i.camera.get();
    for (VirtualCameraBase* c : _children)
      if (!first && c->isActiveAndEnabled()) first = c;
    if (first) Show(first);
  }
  _blender.Update(dt);
  // Until some child has been shown, the shot is this object's own place with the default field of
  // view.
  _pose = _blender.hasPose() ? _blender.pose() : CameraPose{transform()->position(), transform()->rotation()};
}

// Passes the mark down to both ends of the inner blend, and through nested state-driven cameras.
void StateDrivenCamera::MarkLive() {
  VirtualCameraBase::MarkLive();
  if (VirtualCameraBase* c = _blender.target()) c->MarkLive();
  if (VirtualCameraBase* c = _blender.blendingFrom()) c->MarkLive();
}

}  // namespace engine

using engine::StateDrivenCamera;
ENGINE_REGISTER_COMPONENT(StateDrivenCamera)
