#pragma once
// The shop's controller: opens the monster or hat tab, selects owned products, and
// sells a random locked product of the open tab. The price of a random purchase is 500
// times the number of that kind bought so far plus one, and exclusive products never
// come out of it.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/EconomyContracts.h>
#include <game/levels/LevelTypes.h>
#include <game/shop/ShopTab.h>

#include <string>
#include <vector>

namespace engine {
class ParticleSystem;
}

namespace game {

class IProduct;
class MoneyInitializer;
class ProductCell;
class ProductsRenderer;
class ScrollPages;
class ShopProduct;

class Shop final : public engine::Component, public IHatsLock {
  ENGINE_TYPE(Shop)
 public:
  static constexpr const char* CountRandomHatsKey = "CountRandomHatsKey";
  static constexpr const char* CountRandomMonstersKey = "CountRandomMonstersKey";
  static constexpr int DefaultPriceForRandomHat = 500;
  static constexpr int DefaultPriceForRandomMonster = 500;
  static constexpr float PauseBeforeRandomSelect = 0.1f;

  engine::Event<Shop> HatTabOpened;
  engine::Event<Shop, LevelType> GlormTabOpened;
  engine::Event<Shop> Closed;
  engine::Event<Shop> NotEnoughMoney;
  engine::Event<Shop> RandomHatAnimationStarting;
  engine::Event<Shop> RandomMonsterAnimationStarting;
  /// Payload: the won product's icon.
  engine::Event<Shop, const std::string&> RandomHatAnimationEnded;
  engine::Event<Shop, const std::string&> RandomMonsterAnimationEnded;

  bool CanClose() const { return !_showAnimationRandomHat && !_showAnimationRandomMonster; }
  bool CanOpenGlormTab() const { return !_showAnimationRandomHat; }
  bool CanOpenHatTab() const { return !_showAnimationRandomMonster; }
  int RandomHatPrice() const { return _countRandomHats * DefaultPriceForRandomHat; }
  int RandomMonsterPrice() const { return _countRandomMonster * DefaultPriceForRandomMonster; }
  ShopTab currentTab() const { return _currentTab; }
  LevelType currentLevelType() const { return _currentLevelType; }
  const std::vector<engine::Ref<ProductCell>>& currentTabProductCells() const { return _currentTabProductCells; }

  void Init(ShopProduct* shopProduct, LevelType currentLevelType);
  void OpenTabWithGlorm();
  void OpenTabWithHat();
  void OpenTabWith(ShopTab tab);
  void Select(IProduct& product);
  void OnSelectClicked(IProduct* product);
  /// Throws std::logic_error("Can't close shop") while a random purchase is shown.
  void Close();
  void TryBuyRandomHat();
  void TryBuyRandomMonster();
  void TurnOffShowAnimationRandomHat() { _showAnimationRandomHat = false; }
  void TurnOffShowAnimationRandomMonster() { _showAnimationRandomMonster = false; }
  /// A tester's reset: every hat but the first locked again, the random hat's price back to 500.
  void LockAllHats() override;
  void TryUnsubscribeFromEvents();

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnDisabled() override;

 private:
  struct RandomKind;
  void TryBuyRandom(const RandomKind& kind);
  /// The stored purchase count plus one; anything that is not a positive number
  /// (a damaged or hand-edited store) is read as 1, with a warning.
  static int ReadCounter(const char* key);

  engine::Ref<ProductsRenderer> _productsRenderer;
  engine::Ref<ScrollPages> _scrollPages;
  engine::Ref<MoneyInitializer> _moneyInitializer;
  engine::Ref<engine::ParticleSystem> _unlockHatEffect;

  engine::Ref<ShopProduct> _shopProduct;
  std::vector<engine::Ref<ProductCell>> _currentTabProductCells;
  LevelType _currentLevelType = LevelType::Ground;
  ShopTab _currentTab = ShopTab::Close;
  bool _showAnimationRandomHat = false;
  bool _showAnimationRandomMonster = false;
  int _countRandomHats = 1;
  int _countRandomMonster = 1;
};

}  // namespace game
