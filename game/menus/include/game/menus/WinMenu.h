#pragma once
// The win menu's money: fixes the level's multiplier, pays the level's coins (with the
// first-win bonus) into the wallet when the menu is shown, doubles the pay-out for a
// completed rewarded video, and moves on to the next level.
#include <NerrinPlugin/Ads/AdTypes.h>
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>
#include <game/levels/FlowContracts.h>

namespace game {

class AdsSettings;
class IMoneyMultiplier;
class MoneyInitializer;
class MoneyOnLevel;
class SceneLoader;

class WinMenu final : public engine::Component, public IMultiplierSource {
  ENGINE_TYPE(WinMenu)

 public:
  /// The integer preference counting the wins paid out so far.
  static constexpr const char* MultiplierCountKey = "CounterHelper";
  static constexpr const char* MultiplyPlacement = "MultiplyX2";

  engine::Event<WinMenu> Showed;
  engine::Event<WinMenu> WinTextHided;
  engine::Event<WinMenu> RewardedStarted;
  engine::Event<WinMenu> RewardedEnded;
  engine::Event<WinMenu> RewardedCancelled;
  engine::Event<WinMenu> RewardedFailed;
  engine::Event<WinMenu, int> MultiplierReceived;

  void Init(AdsSettings* adsSettings);
  /// Pays out and raises Showed.
  void Show();
  /// Reads the level's money multiplier (1 without one) and announces it.
  void SetupMultiplier();
  void DisableWinText() { WinTextHided.Raise(); }
  /// Bound to the next-level button; a second press is ignored.
  void OnNextLevel();
  /// Bound to the multiply button.
  void ShowRewardForMultiply();
  void MultiplyMoney(NerrinPlugin::Ads::RewardedVideoResult result);
  /// What the first paid win adds so that it buys the first push-force upgrade; 0 afterwards.
  int CalculateBonusMoney() const;
  void AddMoney();

  int multiplier() const { return _multiplier; }
  int bonusMoney() const { return _bonusMoney; }
  bool isMultiplied() const { return _isMultiplied; }

  engine::EventSink<int>& multiplierReceived() override { return MultiplierReceived; }
  void Fields(engine::FieldVisitor& f) override;

 private:
  void ShowAddedMoney(int amount);
  void LoadNextLevel();
  int LevelMoney() const;

  engine::Ref<MoneyInitializer> _moneyInitializer;
  engine::Ref<MoneyOnLevel> _moneyOnLevel;
  engine::Ref<IMoneyMultiplier> _moneyMultiplier;
  engine::Ref<SceneLoader> _sceneLoader;
  /// The "+N" label of the money panel.
  engine::Ref<engine::Text> _addedMoney;
  engine::Ref<ICoinFlight> _addMoneyAnimation;
  engine::Ref<IWinConfetti> _winConfetty;
  engine::Ref<AdsSettings> _adsSettings;

  int _multiplier = 1;
  int _bonusMoney = 0;
  bool _animationStarted = false;
  bool _isMultiplied = false;
};

}  // namespace game
