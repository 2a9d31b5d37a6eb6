#pragma once
// Field lists for the plain controller and clip structs, so that the data-asset machinery
// loads, writes and inspects them without those structs knowing about it.
#include <engine/anim/AnimatorControllerAsset.h>
#include <engine/core/Fields.h>

#include <memory>
#include <string>
#include <vector>

namespace engine {
struct AnimationClip;
struct AnimatorController;
}  // namespace engine

namespace engine::anim_detail {

/// What a visit found wrong beyond the machinery's own checks, each with the field it is in.
class FieldIssues {
 public:
  void Enter(const char* name, size_t index);
  void Enter(const char* name);
  void Leave();
  void Add(const std::string& field, const std::string& message);
  std::vector<std::string> Take() { return std::move(_messages); }

 private:
  std::vector<std::string> _path;
  std::vector<std::string> _messages;
};

void VisitClip(FieldVisitor& f, AnimationClip& clip, FieldIssues& issues);

/// `inlineClips` are the clips written in the file; states name one of them or a clip asset,
/// which is loaded then and remembered in `sharedClips`.
void VisitController(FieldVisitor& f, AnimatorController& controller,
                     std::vector<std::shared_ptr<AnimationClip>>& inlineClips,
                     std::vector<AnimatorControllerAsset::SharedClip>& sharedClips, FieldIssues& issues);

/// The last part of a content path ("animators/clips/Punch" -> "Punch").
std::string NameFromPath(const std::string& path);

}  // namespace engine::anim_detail
