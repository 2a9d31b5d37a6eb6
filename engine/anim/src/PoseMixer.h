#pragma once
// Samples the clips each layer plays and mixes them into one value per bound target.
// All buffers are sized when bound, so mixing a frame allocates nothing.
#include "AnimatedPropertyParser.h"
#include "CompiledController.h"
#include "LayerMachine.h"

#include <engine/anim/AnimationCurve.h>

#include <cstdint>
#include <vector>

namespace engine::anim_detail {

class PoseMixer {
 public:
  /// Resolves every target of every clip of the controller; nullptr forgets the old binding.
  void Bind(IAnimationBinding* binding, const CompiledController& controller);
  bool IsBound() const { return _binding != nullptr; }

  /// Starts a frame from the rest pose: what no layer animates goes back to how it was bound.
  void BeginFrame();
  void ApplyLayer(const CompiledController& controller, const LayerMachine& layer, float layerWeight);
  void Write();

 private:
  struct Channel {
    int handle = IAnimationBinding::InvalidHandle;
    AnimatedProperty property = AnimatedProperty::Float;
    Vector4 rest;
    Vector4 restEuler;  ///< rest rotation in degrees, for clips that key only some Euler angles
  };
  struct ClipChannel {
    int channel = 0;
    RotationForm rotation = RotationForm::None;
  };
  struct CurveRef {
    const AnimationCurve* curve = nullptr;
    int channel = 0;
    int component = 0;
  };
  struct ClipBinding {
    std::vector<ClipChannel> channels;
    std::vector<CurveRef> curves;
  };

  void SampleClip(const CompiledClip& clip, const ClipBinding& binding, double time, bool loop,
                  std::vector<Vector4>& values, std::vector<uint64_t>& stamps);
  Vector4 Mix(int channel, const Vector4& a, const Vector4& b, float t) const;

  IAnimationBinding* _binding = nullptr;
  std::vector<Channel> _channels;
  std::vector<ClipBinding> _clips;  ///< by CompiledController::clips index
  std::vector<Vector4> _pose, _sampleA, _sampleB;
  std::vector<uint64_t> _stampA, _stampB;
  std::vector<uint64_t> _writtenInFrame;  ///< which frame a layer last wrote the channel's pose
  uint64_t _stamp = 0;
  uint64_t _frame = 0;
};

}  // namespace engine::anim_detail
