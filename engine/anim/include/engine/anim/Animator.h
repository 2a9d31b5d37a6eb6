#pragma once
// The animator component: plays an AnimatorControllerAsset on the object it sits on and the
// parts below it. Clip curves name parts by their path below this object ("Body/Arm.L");
// animation events call the registered method of that name on this object's components.
//
// Animators advance once per frame after tweens and before the after-every-frame callbacks,
// in the order they were enabled, on scaled time unless `_unscaledTime` is set; a disabled
// or inactive animator stands still. Parameters and Play may be used at any time, also
// before the object was first active.
#include <engine/anim/AnimatorStateInfo.h>
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <memory>
#include <string_view>

namespace engine {

class AnimatorControllerAsset;
class AnimatorSystem;

class Animator final : public Component {
  ENGINE_TYPE(Animator)
 public:
  Animator();
  ~Animator() override;

  void Fields(FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  AnimatorControllerAsset* controller() const { return _controller.get(); }
  /// Starts the new controller from its default states; null leaves the animator idle.
  void SetController(AnimatorControllerAsset* controller);

  /// Parameters by name or by AnimatorStringToHash(name); see AnimatorRuntime for the rules.
  void SetTrigger(std::string_view name);
  void SetTrigger(int id);
  void ResetTrigger(std::string_view name);
  void ResetTrigger(int id);
  void SetBool(std::string_view name, bool value);
  void SetBool(int id, bool value);
  bool GetBool(std::string_view name) const;
  bool GetBool(int id) const;
  void SetInteger(std::string_view name, int value);
  void SetInteger(int id, int value);
  int GetInteger(std::string_view name) const;
  int GetInteger(int id) const;
  void SetFloat(std::string_view name, float value);
  void SetFloat(int id, float value);
  float GetFloat(std::string_view name) const;
  float GetFloat(int id) const;
  bool HasParameter(std::string_view name) const;

  /// Jumps to a state at once; layer -1 = the first layer that has it.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);
  bool HasState(int layer, int stateNameHash) const;

  AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
  AnimatorStateInfo GetNextAnimatorStateInfo(int layer) const;
  /// The clips the layer plays now (two while cross-fading); empty without a controller.
  AnimatorClipInfoList GetCurrentAnimatorClipInfo(int layer) const;
  int GetCurrentAnimatorClipInfoCount(int layer) const { return GetCurrentAnimatorClipInfo(layer).size(); }
  bool IsInTransition(int layer) const;

  int layerCount() const;
  /// -1 when no layer has that name.
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  void SetLayerWeight(int layer, float weight);

  /// Playback rate of every state (1 = normal, 0 = frozen).
  float speed() const { return _speed; }
  void SetSpeed(float speed);
  /// Whether the animator ignores the time scale (menus that animate while the game is paused).
  bool unscaledTime() const { return _unscaledTime; }
  void SetUnscaledTime(bool unscaled) { _unscaledTime = unscaled; }

  /// Resolves the animated parts again; call it after adding, renaming or moving parts
  /// below this object. Destroyed parts are noticed without it. Parts bound before keep
  /// the rest pose they had when first bound.
  void Rebind();
  /// Advances by `deltaTime` seconds now. The frame loop already does this every frame;
  /// use it only to pose an animator by hand (tools, tests).
  void Update(float deltaTime);

 private:
  friend class AnimatorSystem;
  struct Playback;
  /// The playback of the current controller, made on first use; null without a controller.
  Playback* EnsurePlayback() const;
  /// For calls that change the animator: the playback, or null after warning once.
  Playback* PlaybackFor(const char* operation);
  void Bind(Playback& playback);
  /// The frame loop's step: the scaled or unscaled frame time.
  void Step();

  AssetRef<AnimatorControllerAsset> _controller;
  float _speed = 1;
  bool _unscaledTime = false;
  /// Keep state and parameters while disabled; otherwise they start over when enabled again.
  bool _keepStateOnDisable = false;

  mutable std::unique_ptr<Playback> _playback;
  /// A playback replaced from inside its own update, kept until that update returns.
  mutable std::unique_ptr<Playback> _retired;
  mutable bool _reportedIdle = false;
  int _systemIndex = -1;
  AnimatorSystem* _system = nullptr;
};

}  // namespace engine
