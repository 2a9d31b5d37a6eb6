#pragma once
// Forward declarations of the economy module, for headers that only hold pointers to them.

namespace game {

class CoinMultiplier;
class ForceMultiplier;
class GlormCollection;
class HatsCollection;
class ILevelMoney;
class IMonsterTemplate;
class Money;
class MoneyForAds;
class MoneyInitializer;
class MoneyOnLevel;
class MoneyOnLevelView;
class MoneyView;
class StoredUpgradeable;
class UpgradeButtonView;
class UpgradeButtonViewsInitializer;
class Upgradeable;
class Upgrades;

}  // namespace game
