#pragma once
// An animator controller as a content file (content/animators/Monster.json):
//   {"kind": "asset", "type": "AnimatorControllerAsset", "fields": {
//     "parameters": [{"name": "Attack", "type": "Trigger"}],
//     "clips": [{"name": "idle", "length": 1, "loop": true, "curves": [...], "events": [...]}],
//     "layers": [{"name": "Base", "states": [
//        {"name": "Idle", "clip": "idle", "transitions": [{"destination": "Punch", "duration": 0,
//           "conditions": [{"mode": "If", "parameter": "Attack"}]}]},
//        {"name": "Punch", "clip": "animators/clips/Punch"}]}]}}
// A state's "clip" names a clip of the same file, or else the content path of an
// AnimationClipAsset. Enumerations are written by name; every other field has its default.
// Mistakes that the field machinery cannot see (an unknown enumeration name, a clip that
// is nowhere) are logged with the file and field once it has loaded.
#include <engine/core/Assets.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AnimatorController;
struct AnimationClip;

class AnimatorControllerAsset final : public DataAsset {
  ENGINE_TYPE(AnimatorControllerAsset)
 public:
  /// A clip that a state takes from an AnimationClipAsset, remembered by its path.
  struct SharedClip {
    std::string path;
    std::shared_ptr<const AnimationClip> clip;
  };

  AnimatorControllerAsset();
  ~AnimatorControllerAsset() override;

  void Fields(FieldVisitor& f) override;
  void OnLoaded() override;

  /// Never null. Runtimes keep pointers into it, so it must not change while animators use it.
  std::shared_ptr<const AnimatorController> controller() const { return _controller; }

 private:
  std::shared_ptr<AnimatorController> _controller;
  std::vector<std::shared_ptr<AnimationClip>> _clips;  ///< the clips written inside this file
  std::vector<SharedClip> _sharedClips;
  std::vector<std::string> _issues;
};

}  // namespace engine
