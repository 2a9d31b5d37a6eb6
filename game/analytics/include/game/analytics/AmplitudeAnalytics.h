#pragma once
// The game's own product events, with the few user properties they keep current: the wallet
// and the level at every event, the registration day and the count of starts.
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Clock.h>
#include <engine/services/Params.h>
#include <game/levels/FlowContracts.h>

#include <memory>
#include <optional>
#include <string>

namespace game {

class Level;
class LevelInitializer;
class MoneyInitializer;

class AmplitudeAnalytics final : public engine::Component, public IGameStartReporter {
  ENGINE_TYPE(AmplitudeAnalytics)

 public:
  static constexpr const char* SavedRegDay = "RegDay";
  static constexpr const char* SavedRegDayFull = "RegDayFull";
  static constexpr const char* SavedSessionId = "SessionID";
  /// Where the service's key comes from.
  static constexpr const char* ApiKeySetting = "product.apiKey";

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

  void GameStart() override;
  void InterstitialStarted(const std::string& screen);
  void OnRewardedShown(const std::string& placement);
  void OnUpgradeTap(const std::string& placement, int levelUpgrade);
  void OnSpentCurrency(int numberSoft);
  void OnRewardedStarted(const std::string& placement);
  void OnRateUsShow();
  void OnLevelStarted();
  void OnLevelLost();
  void OnFightWon();
  void OnLevelWon();
  void OnMenuShown();
  void OnMainRoadComplete();

  /// Whole seconds since the level started.
  int GetTimeSpent() const;
  /// Today as "dd/MM/yy" and as the full text "MM/dd/yyyy HH:mm:ss" (local midnight).
  static std::string RegDayText(const engine::CalendarTime& day);
  static std::string RegDayFullText(const engine::CalendarTime& day);
  /// Whole days from the day in `regDayFull` to `today`; nullopt when it does not read.
  static std::optional<int> DaysSince(const std::string& regDayFull, const engine::CalendarTime& today);

 private:
  void FireEvent(const std::string& eventName, const engine::Params& eventProps = {});
  void SettingUserProperties();
  void SetBasicProperty();
  int LevelNumber() const;

  engine::Ref<LevelInitializer> _levelInitializer;
  engine::Ref<MoneyInitializer> _moneyInitializer;
  std::shared_ptr<Level> _level;
  engine::Clock::TimePoint _startLevelTime{};
  int _timeSpent = 0;
  bool _timeKept = false;  ///< FightWon of this level has come
};

}  // namespace game
