#pragma once
// One playing instance of an animator controller: parameter values, the state of each
// layer's machine, and the pose it writes through a binding. Many runtimes may share a controller.
#include <engine/anim/AnimatorStateInfo.h>

#include <memory>
#include <string_view>

namespace engine {

struct AnimatorController;
class IAnimationBinding;
class IAnimationEventReceiver;

class AnimatorRuntime {
 public:
  /// Resolves the controller's names; mistakes in it are logged once here and the faulty parts ignored.
  explicit AnimatorRuntime(std::shared_ptr<const AnimatorController> controller);
  ~AnimatorRuntime();
  AnimatorRuntime(AnimatorRuntime&&) noexcept;
  AnimatorRuntime& operator=(AnimatorRuntime&&) noexcept;
  AnimatorRuntime(const AnimatorRuntime&) = delete;
  AnimatorRuntime& operator=(const AnimatorRuntime&) = delete;

  const AnimatorController& GetController() const;

  /// Parameters by name or by AnimatorStringToHash(name). A missing name or a kind that
  /// does not match logs a warning and changes nothing; getters then return 0 / false.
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

  int GetLayerCount() const;
  /// -1 when no layer has that name.
  int GetLayerIndex(std::string_view name) const;
  float GetLayerWeight(int layer) const;
  /// Weight 0..1 of a layer over the ones before it; the first layer stays at 1.
  void SetLayerWeight(int layer, float weight);

  /// Jumps to a state at once, cancelling a cross-fade; layer -1 = the first layer that has
  /// the state. Events between the old and new times do not fire; those at the new time do.
  void Play(std::string_view stateName, int layer = -1, float normalizedTime = 0);
  void Play(int stateNameHash, int layer = -1, float normalizedTime = 0);
  bool HasState(int layer, int stateNameHash) const;

  AnimatorStateInfo GetCurrentStateInfo(int layer) const;
  /// The state being faded in; nameHash 0 when the layer is not in a transition.
  AnimatorStateInfo GetNextStateInfo(int layer) const;
  bool IsInTransition(int layer) const;
  AnimatorClipInfoList GetCurrentClipInfo(int layer) const;

  /// Resolves every animated target through `binding` and reads their rest values; nullptr
  /// unbinds. Call again after the animated hierarchy changed. The binding must stay alive
  /// until the runtime is destroyed or bound again.
  void Bind(IAnimationBinding* binding);
  void SetEventReceiver(IAnimationEventReceiver* receiver);

  /// Multiplies every state's playback rate (1 = normal, 0 = frozen).
  void SetSpeed(float speed);
  float GetSpeed() const;

  /// Advances by `deltaTime` seconds: state times, transitions, events, then the pose.
  /// Allocates nothing once the event queue has seen its busiest frame.
  void Update(float deltaTime);
  /// Back to the default states at time 0 and the parameters' default values.
  void Reset();

 private:
  struct Impl;
  std::unique_ptr<Impl> _impl;
};

}  // namespace engine
