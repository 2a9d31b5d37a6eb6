#pragma once
// A button's rewarded video: Show asks for the video and raises exactly one of the three
// editor-bound lists with the outcome.
#include <NerrinPlugin/Ads/AdTypes.h>
#include <engine/core/BoundEvent.h>
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace NerrinPlugin::Ads {

class RewardedVideoPlacement : public engine::Component {
  ENGINE_TYPE(RewardedVideoPlacement)

 public:
  void Fields(engine::FieldVisitor& f) override;

  /// Bindable: shows the rewarded video at this placement. Without a rewarded source the
  /// request fails at once (onFailure).
  void Show();

 private:
  void OnResult(RewardedVideoResult result) const;

  std::string _placement;
  engine::BoundEvent _onSuccess;
  engine::BoundEvent _onCancel;
  engine::BoundEvent _onFailure;
};

}  // namespace NerrinPlugin::Ads
