/*
 * Holds one animation clip that a field visit fills in, and keeps the problems met on the way
 * until loading ends, when they are logged under the asset's path.
 */
#include <engine/anim/AnimationClip.h>
#include <engine/anim/AnimationClipAsset.h>
#include <engine/platform/Log.h>

#include "AssetFields.h"

namespace engine {

AnimationClipAsset::AnimationClipAsset() : _clip(std::make_shared<AnimationClip>()) {}
AnimationClipAsset::~AnimationClipAsset() = default;

void AnimationClipAsset::Fields(FieldVisitor& f) {
  anim_detail::FieldIssues issues;
  anim_detail::VisitClip(f, *_clip, issues);
  for (std::string& m : issues.Take()) _issues.push_back(std::move(m));
}

void AnimationClipAsset::OnLoaded() {
  // A name from the file wins; an empty one falls back to the last part of the path.
  if (_clip->name.empty()) _clip->name = anim_detail::NameFromPath(assetPath());
  for (const std::string& m : _issues) Log::Error(assetPath() + ".json: AnimationClipAsset: " + m);
  _issues.clear();
}

}  // namespace engine

using engine::AnimationClipAsset;
ENGINE_REGISTER_ASSET(AnimationClipAsset)
