#pragma once
// A clip kept in a file of its own, so several controllers can share it:
//   {"kind": "asset", "type": "AnimationClipAsset", "fields": {"length": 1, "loop": true,
//    "curves": [{"path": "Body", "property": "localPosition.y", "keys": [{"time": 0, "value": 0}]}],
//    "events": [{"time": 0.5, "functionName": "OnStep"}]}}
// Enumerations are written by name ("interpolation": "Linear").
#include <engine/core/Assets.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimationClip;

class AnimationClipAsset final : public DataAsset {
  ENGINE_TYPE(AnimationClipAsset)
 public:
  AnimationClipAsset();
  ~AnimationClipAsset() override;

  void Fields(FieldVisitor& f) override;
  void OnLoaded() override;

  /// Never null. Treat it as read-only once animators play it: they keep pointers into it.
  const std::shared_ptr<AnimationClip>& clip() const { return _clip; }

 private:
  std::shared_ptr<AnimationClip> _clip;
  std::vector<std::string> _issues;
};

}  // namespace engine
