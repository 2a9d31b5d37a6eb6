#pragma once
// The world's input state and the queue of raw events that the input phase applies.
#include <engine/core/World.h>
#include <engine/input/KeyCode.h>
#include <engine/input/Touch.h>

#include <array>
#include <cstdint>
#include <vector>

namespace engine::detail {

struct InputEvent {
  enum Kind : uint8_t {
    TouchDown, TouchMove, TouchUp, TouchCancel, MouseMove, MouseDown, MouseUp, Scroll, KeyDown, KeyUp, Focus, Pause
  };
  Kind kind;
  int64_t source = 0;  // touches: the device's finger; buttons and keys: their number
  Vector2 position;
  bool flag = false;  // focus and pause
};

class InputSystem final : public WorldExtension {
 public:
  /// The mouse's touch, apart from every device finger.
  static constexpr int64_t kMouseSource = INT64_MIN;
  static constexpr int kButtons = 3;
  struct Channel {
    int group;
    int64_t source;
    friend bool operator==(Channel, Channel) = default;
  };

  InputSystem();
  ~InputSystem() override;
  /// The current world's, made on first use; null without a world.
  static InputSystem* Get();
  /// The current world's if it has one already.
  static InputSystem* Find();

  void Push(const InputEvent& e) { _pending.push_back(e); }
  /// The input phase: retire last frame's ended touches, then apply what arrived.
  void Update();

  const std::vector<Touch>& touches() const { return _touches; }
  bool multiTouch = true;
  bool mouseAsTouch = true;
  Vector2 injectedMouse;  // the injector's idea of the pointer, for button events

  Vector2 mouse;
  Vector2 scroll;
  std::array<bool, kButtons> buttonHeld{}, buttonDown{}, buttonUp{};
  static constexpr int kKeys = static_cast<int>(KeyCode::Count);
  std::array<bool, kKeys> keyHeld{}, keyDown{}, keyUp{};
  int keysHeld = 0;
  bool anyKeyDown = false;

 private:
  struct Slot {
    int64_t source;
    Vector2 lastFrame;  // position at the start of this frame
  };
  bool Apply(const InputEvent& e);
  int FindSlot(int64_t source) const;
  int FreeFingerId() const;
  bool TouchDown(int64_t source, Vector2 p);
  void TouchMove(int64_t source, Vector2 p);
  bool TouchEnd(int64_t source, Vector2 p, TouchPhase phase, bool usePosition);
  void LetGoOfEverything();

  World* _world = nullptr;
  int _hook = -1;
  std::vector<InputEvent> _pending, _processing, _deferred;
  std::vector<Channel> _blocked;  // channels that wait for the next frame
  std::vector<Touch> _touches;    // what Input reports, in the order they began
  std::vector<Slot> _slots;       // parallel to _touches
  std::vector<int64_t> _ignored;  // fingers refused while multi-touch is off
};

}  // namespace engine::detail
