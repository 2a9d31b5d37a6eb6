#pragma once
// Implemented by components that want to hear when a joint on their object breaks.

namespace engine {

class IJointBreakReceiver {
 public:
  virtual ~IJointBreakReceiver() = default;
  /// The joint passed `breakForce` newtons; it holds nothing any more and is destroyed at
  /// the end of the frame.
  virtual void OnJointBreak(float breakForce) = 0;
};

}  // namespace engine
