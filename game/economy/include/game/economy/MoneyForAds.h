#pragma once
// The money-for-a-video button: needs a UI button on its own object. A click with a
// rewarded video loaded shows it; only a completed video pays _moneyForAd into the
// scene's wallet, which is saved at once. No video loaded: the click does nothing.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace NerrinPlugin::Ads {
enum class RewardedVideoResult;
}

namespace game {

class AdsSettings;
class MoneyInitializer;

class MoneyForAds final : public engine::Component {
  ENGINE_TYPE(MoneyForAds)

 public:
  /// The offer's name for the ad policy and analytics.
  static constexpr const char* Offer = "Get money";
  static constexpr const char* Placement = "rewarded";

  int moneyForAd() const { return _moneyForAd; }

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnButtonClick();

 private:
  void AddMoney(NerrinPlugin::Ads::RewardedVideoResult result);

  engine::Ref<MoneyInitializer> _moneyInitializer;
  engine::Ref<AdsSettings> _adsSettings;
  engine::Ref<engine::Button> _button;
  int _moneyForAd = 500;
};

}  // namespace game
