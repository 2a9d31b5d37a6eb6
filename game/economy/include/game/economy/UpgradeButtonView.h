#pragma once
// One upgrade button of the start menu: the level, and below it the price with a coin,
// "Free" with a video icon when the wallet is short (a completed rewarded video pays
// for the level), or "Max" at the last level, where the button stops reacting.
// Refreshes on every change of the wallet's balance.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

#include <memory>
#include <string>

namespace NerrinPlugin::Ads {
enum class RewardedVideoResult;
}

namespace game {

class AdsSettings;
class IUpgradeTapReporter;
class Money;
class Upgradeable;

class UpgradeButtonView final : public engine::Component {
  ENGINE_TYPE(UpgradeButtonView)

 public:
  enum class BottomImage { Coin = 0, Ad = 1 };

  /// The offer's name for the ad policy, and the start of the analytics placement.
  static constexpr const char* Offer = "Upgrade";
  static constexpr const char* Placement = "rewarded";

  /// Sells `upgradeable` for coins of `money`; both stay shared with their other holders.
  void Init(std::shared_ptr<Upgradeable> upgradeable, std::shared_ptr<Money> money);
  void UpdateView();
  void SwitchBottomImage(BottomImage image);
  void OnButtonClick();

  Upgradeable* upgradeable() const { return _upgradeable.get(); }

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  void Upgrade(NerrinPlugin::Ads::RewardedVideoResult result);
  void UpgradeAnyway();
  void OnMoneyValueChanged() { UpdateView(); }
  void Listen(bool on);
  void ReportTap(int levelBefore);
  std::string PlacementName() const;

  engine::Ref<AdsSettings> _adsSettings;
  engine::Ref<engine::Text> _upgradesText;
  engine::Ref<engine::Text> _bottomText;
  engine::Ref<engine::GameObject> _bottomCoinImage;
  engine::Ref<engine::GameObject> _bottomAdImage;
  engine::Ref<engine::Button> _button;

  std::shared_ptr<Upgradeable> _upgradeable;
  std::shared_ptr<Money> _money;
  engine::Ref<IUpgradeTapReporter> _startMenu;
  bool _listening = false;
};

}  // namespace game
