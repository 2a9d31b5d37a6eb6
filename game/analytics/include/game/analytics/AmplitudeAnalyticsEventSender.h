#pragma once
// Hands the level hub's moments and the ad policy's shows to the game's product events.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/Object.h>
#include <engine/core/TypeRegistry.h>

#include <memory>
#include <vector>

namespace game {

class AdsSettings;
class AmplitudeAnalytics;
class LevelEvents;
class Money;
class MoneyInitializer;

class AmplitudeAnalyticsEventSender final : public engine::Component {
  ENGINE_TYPE(AmplitudeAnalyticsEventSender)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Ref<LevelEvents> _levelEvents;
  engine::Ref<AdsSettings> _adsSettings;
  engine::Ref<AmplitudeAnalytics> _amplitudeAnalytics;
  std::vector<engine::Connection> _links;
};

/// The same for the shop: what the wallet spends and the ads it shows.
class AmplitudeAnalyticsShopEventSender final : public engine::Component {
  ENGINE_TYPE(AmplitudeAnalyticsShopEventSender)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  engine::Ref<MoneyInitializer> _moneyInitializer;
  engine::Ref<AdsSettings> _adsSettings;
  engine::Ref<AmplitudeAnalytics> _amplitudeAnalytics;
  std::shared_ptr<Money> _money;
  std::vector<engine::Connection> _links;
};

}  // namespace game
