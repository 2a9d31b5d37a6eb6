#pragma once
// Forward declarations of the economy module, for headers that only hold pointers to them.

namespace game {

class GlormCollection;
class ILevelMoney;
class IMonsterTemplate;
class Money;
class MoneyForAds;
class MoneyInitializer;
class MoneyOnLevel;
class MoneyOnLevelView;
class MoneyView;

}  // namespace game
