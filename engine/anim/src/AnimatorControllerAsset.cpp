/*
 * Holds an animator controller along with its inline clips and the shared clips its states refer
 * to, all filled in by a field visit. Problems met during the visit are kept until OnLoaded writes
 * them to the log under the asset's path.
 */
#include <engine/anim/AnimationClip.h>
#include <engine/anim/AnimatorController.h>
#include <engine/anim/AnimatorControllerAsset.h>
#include <engine/platform/Log.h>

#include "AssetFields.h"

namespace engine {

AnimatorControllerAsset::AnimatorControllerAsset() : _controller(std::make_shared<AnimatorController>()) {}
AnimatorControllerAsset::~AnimatorControllerAsset() = default;

void AnimatorControllerAsset::Fields(FieldVisitor& f) {
  anim_detail::FieldIssues issues;
  anim_detail::VisitController(f, *_controller, _clips, _sharedClips, issues);
  // Appended, not assigned, so that issues from an earlier visit are not lost.
  for (std::string& m : issues.Take()) _issues.push_back(std::move(m));
}

void AnimatorControllerAsset::OnLoaded() {
  // Runtimes name their controller in every message: give it the file's name.
  if (_controller->name.empty()) _controller->name = anim_detail::NameFromPath(assetPath());
  for (const std::string& m : _issues) Log::Error(assetPath() + ".json: AnimatorControllerAsset: " + m);
  _issues.clear();
}

}  // namespace engine

using engine::AnimatorControllerAsset;
ENGINE_REGISTER_ASSET(AnimatorControllerAsset)
