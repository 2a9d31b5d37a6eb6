/*
 * Plays a rewarded video for one placement and turns its single result into one of three events
 * set on the component, so each outcome can have its own reaction.
 */
#include <NerrinPlugin/Ads/AdsManager.h>
#include <NerrinPlugin/Ads/RewardedVideoPlacement.h>

#include <engine/core/Fields.h>

namespace NerrinPlugin::Ads {

void RewardedVideoPlacement::Fields(engine::FieldVisitor& f) {
  f("_placement", _placement)("_onSuccess", _onSuccess)("_onCancel", _onCancel)("_onFailure", _onFailure);
}

void RewardedVideoPlacement::Show() {
  IRewardedSource* rewarded = AdsManager::Rewarded();
  if (!rewarded) {
    // A missing source counts as a failure, so whoever waits on the events still gets an answer.
    OnResult(RewardedVideoResult::Failed);
    return;
  }
  // The video ends long after this call; the button may be gone by then.
  rewarded->Show(_placement, [self = engine::Ref<RewardedVideoPlacement>(this)](RewardedVideoResult result) {
    if (self) self->OnResult(result);
  });
}

// May run inside Show itself, as a source can refuse at once, or much later when the video ends.
void RewardedVideoPlacement::OnResult(RewardedVideoResult result) const {
  switch (result) {
    case RewardedVideoResult::Failed: _onFailure.Invoke(); break;
    case RewardedVideoResult::Cancelled: _onCancel.Invoke(); break;
    case RewardedVideoResult::Completed: _onSuccess.Invoke(); break;
  }
}

}  // namespace NerrinPlugin::Ads

using NerrinPlugin::Ads::RewardedVideoPlacement;
ENGINE_REGISTER_COMPONENT(RewardedVideoPlacement)
ENGINE_REGISTER_METHOD(RewardedVideoPlacement, Show)
