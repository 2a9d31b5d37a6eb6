#pragma once
// The footstep sound of one body shape, switched with the shape's visibility.
namespace game {

class IRunAudio {
 public:
  virtual ~IRunAudio() = default;
  virtual void EnableStep(bool on) = 0;
};

}  // namespace game
