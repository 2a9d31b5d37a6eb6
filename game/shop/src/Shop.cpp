/*
 * Runs the shop: it opens tabs, handles selection and sells random hats and monsters at a rising
 * price. OpenTabWith renders a tab and subscribes to its cells; a click goes through Select, which
 * updates the products and renders the tab again. A random purchase pays, stores the counter,
 * unlocks the product and only then plays the draw, whose callback selects the product and raises
 * the ended event. Init must have supplied the products, or tabs open empty and purchases do
 * nothing. The two showing flags block clicks and tab changes during a draw.
 */
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/particles/ParticleSystem.h>
#include <engine/platform/Log.h>
#include <engine/platform/PlayerPrefs.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/shop/HatProduct.h>
#include <game/shop/IProduct.h>
#include <game/shop/Page.h>
#include <game/shop/ProductCell.h>
#include <game/shop/ProductsRenderer.h>
#include <game/shop/ScrollPages.h>
#include <game/shop/Shop.h>
#include <game/shop/ShopProduct.h>

#include <charconv>
#include <climits>
#include <stdexcept>
#include <string>

namespace game {

using engine::PlayerPrefs;

// What differs between the random hat and the random monster.
struct Shop::RandomKind {
  // The tab that must be open for this kind to be bought.
  ShopTab tab;
  const char* key;
  // Member pointers let TryBuyRandom work on the counter and flag of either kind with the same
  // code.
  int Shop::*counter;
  bool Shop::*showing;
  engine::Event<Shop>& (*starting)(Shop&);
  engine::Event<Shop, const std::string&>& (*ended)(Shop&);
  bool hat;
};

namespace {

// Beyond this the price would not fit an int.
constexpr int MaxCounter = INT_MAX / Shop::DefaultPriceForRandomHat;

}  // namespace

void Shop::Fields(engine::FieldVisitor& f) {
  f("_productsRenderer", _productsRenderer)("_scrollPages", _scrollPages)("_moneyInitializer", _moneyInitializer)(
      "_unlockHatEffect", _unlockHatEffect);
}

// Gives a count between 1 and MaxCounter whatever is stored. Text such as "7" is accepted, "7x" is
// not because the whole text must parse, and a readable number that is too large is capped rather
// than reset.
int Shop::ReadCounter(const char* key) {
  long long value = 1;
  bool ok = true;
  switch (PlayerPrefs::KindOf(key)) {
    case PlayerPrefs::Kind::Absent:
      return 1;
    case PlayerPrefs::Kind::Int:
      value = PlayerPrefs::GetInt(key, 1);
      break;
    case PlayerPrefs::Kind::String: {
      // A number written as text is still the count.
      const std::string text = PlayerPrefs::GetString(key);
      const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
      ok = ec == std::errc() && end == text.data() + text.size();
      break;
    }
    default:
      ok = false;
      break;
  }
  if (!ok || value < 1 || value > MaxCounter) {
    engine::Log::Warning(std::string("Shop: the stored '") + key +
                         "' is not a count of purchases; the price starts from the first purchase's");
    return ok && value > MaxCounter ? MaxCounter : 1;
  }
  return static_cast<int>(value);
}

void Shop::OnCreated() {
  _countRandomHats = ReadCounter(CountRandomHatsKey);
  _countRandomMonster = ReadCounter(CountRandomMonstersKey);
}

void Shop::OnDisabled() { TryUnsubscribeFromEvents(); }

void Shop::Init(ShopProduct* shopProduct, LevelType currentLevelType) {
  _shopProduct = shopProduct;
  _currentLevelType = currentLevelType;
}

void Shop::OpenTabWithGlorm() {
  // Select renders the open tab again through OpenTabWith directly, since this check would turn it
  // away.
  if (_showAnimationRandomHat || _currentTab == ShopTab::Glorm) return;
  if (ScrollPages* pages = _scrollPages.get()) pages->OpenFirstPage();
  OpenTabWith(ShopTab::Glorm);
}

void Shop::OpenTabWithHat() {
  if (_showAnimationRandomMonster || _currentTab == ShopTab::Hats) return;
  if (ScrollPages* pages = _scrollPages.get()) pages->OpenFirstPage();
  OpenTabWith(ShopTab::Hats);
}

void Shop::OpenTabWith(ShopTab tab) {
  // Must come before the render, which retires the old cells and would leave stale entries in the
  // list.
  TryUnsubscribeFromEvents();
  _currentTab = tab;
  ShopProduct* products = _shopProduct.get();
  ProductsRenderer* renderer = _productsRenderer.get();
  if (products && renderer)
    for (ProductCell* cell : renderer->Render(products->GetProductsByTab(tab), _currentLevelType))
      _currentTabProductCells.emplace_back(cell);
  if (tab == ShopTab::Hats)
    HatTabOpened.Raise();
  else
    GlormTabOpened.Raise(_currentLevelType);
  for (const auto& ref : _currentTabProductCells)
    if (ProductCell* cell = ref.get()) cell->Clicked.Subscribe(this, &Shop::OnSelectClicked);
}

void Shop::TryUnsubscribeFromEvents() {
  for (const auto& ref : _currentTabProductCells)
    if (ProductCell* cell = ref.get()) cell->Clicked.Unsubscribe(this, &Shop::OnSelectClicked);
  _currentTabProductCells.clear();
}

// Throws when closing is not allowed, so callers ask CanClose first, as ShopBackButton does.
void Shop::Close() {
  if (!CanClose()) throw std::logic_error("Can't close shop");
  TryUnsubscribeFromEvents();
  _currentTab = ShopTab::Close;
  Closed.Raise();
}

// Locked products and the one already selected are ignored, which avoids a needless render.
void Shop::OnSelectClicked(IProduct* product) {
  // A selection re-renders the grid, which would cut a running draw short on either tab.
  if (!product || _showAnimationRandomHat || _showAnimationRandomMonster) return;
  if (!product->isUnlocked() || product->isSelected()) return;
  Select(*product);
}

void Shop::Select(IProduct& product) {
  ShopProduct* products = _shopProduct.get();
  if (!products) return;
  // The products change first, because the render below reads the selected state from them.
  products->Select(product);
  if (_currentTab == ShopTab::Close) return;
  OpenTabWith(_currentTab);
  // The render created new dots with the first one selected; this moves the selection back to the
  // current page.
  if (ScrollPages* pages = _scrollPages.get()) pages->Reload();
}

void Shop::TryBuyRandomHat() {
  // Static because the completion callback in TryBuyRandom keeps a pointer to it after this call
  // has returned.
  static const RandomKind hat{ShopTab::Hats, CountRandomHatsKey, &Shop::_countRandomHats, &Shop::_showAnimationRandomHat,
                              [](Shop& s) -> engine::Event<Shop>& { return s.RandomHatAnimationStarting; },
                              [](Shop& s) -> engine::Event<Shop, const std::string&>& { return s.RandomHatAnimationEnded; },
                              true};
  TryBuyRandom(hat);
}

void Shop::TryBuyRandomMonster() {
  // Static for the same reason as the hat's entry.
  static const RandomKind monster{ShopTab::Glorm, CountRandomMonstersKey, &Shop::_countRandomMonster,
                                  &Shop::_showAnimationRandomMonster,
                                  [](Shop& s) -> engine::Event<Shop>& { return s.RandomMonsterAnimationStarting; },
                                  [](Shop& s) -> engine::Event<Shop, const std::string&>& {
                                    return s.RandomMonsterAnimationEnded;
                                  },
                                  false};
  TryBuyRandom(monster);
}

void Shop::TryBuyRandom(const RandomKind& kind) {
  // Only the open tab's products are drawn, and one draw at a time: the grid holds the
  // animation, and the price belongs to the kind on show.
  if (_currentTab != kind.tab || !CanClose()) return;
  MoneyInitializer* wallets = _moneyInitializer.get();
  ShopProduct* products = _shopProduct.get();
  ProductsRenderer* renderer = _productsRenderer.get();
  if (!wallets || !products || !renderer) return;
  std::shared_ptr<Money> wallet = wallets->Initialize();
  // The counter starts at 1, so the first purchase costs the default price, the second twice that
  // and the third three times.
  const int price = (this->*kind.counter) * DefaultPriceForRandomHat;
  if (wallet->Value() < price) {
    if (kind.hat) NotEnoughMoney.Raise();
    return;
  }
  Page* page = nullptr;
  // Checked before any money is spent, so a shop with nothing left to win charges nothing.
  if (!renderer->TryGetRandomPageWithLockProducts(page)) return;
  if (ScrollPages* pages = _scrollPages.get()) pages->ForcePageScroll(page->Index());
  // Wallet and counter are both stored before the draw begins, so leaving during the animation
  // neither refunds the purchase nor keeps the old price.
  wallet->Spend(price);
  JsonSaveLoad store;
  wallet->Save(store);
  this->*kind.counter += 1;
  PlayerPrefs::SetInt(kind.key, this->*kind.counter);
  kind.starting(*this).Raise();
  this->*kind.showing = true;
  // The page was chosen because it has a locked product that is not exclusive, which is what this
  // call needs. It also prepares the animation started below.
  IProduct* product = page->SelectRandomProduct();
  // Stored before the animation: a player who quits during it keeps the product.
  products->Unlock(*product);
  engine::Ref<Shop> self(this);
  const RandomKind* k = &kind;
  // The shop may be destroyed before the draw ends, hence the reference that is resolved again.
  // The showing flag is not cleared in this callback itself, so clicks stay ignored until
  // something else clears it.
  page->StartRandomSelectAnimation(PauseBeforeRandomSelect, [self, product, k] {
    Shop* shop = self.get();
    if (!shop) return;
    // Selecting renders the tab again, which is when the won product loses its silhouette.
    shop->Select(*product);
    if (k->hat)
      if (engine::ParticleSystem* effect = shop->_unlockHatEffect.get()) effect->Play();
    k->ended(*shop).Raise(product->icon());
  });
}

void Shop::LockAllHats() {
  // Puts the price back to that of a first purchase, even when there are no products to lock.
  _countRandomHats = 1;
  PlayerPrefs::SetInt(CountRandomHatsKey, _countRandomHats);
  ShopProduct* products = _shopProduct.get();
  if (!products) return;
  products->LockAllHat();
  // Renders the open tab again, so the newly locked hats show as such.
  if (HatProduct* selected = products->SelectedHat()) Select(*selected);
}

}  // namespace game

using game::Shop;
ENGINE_REGISTER_COMPONENT(Shop)
ENGINE_REGISTER_METHOD(Shop, OpenTabWithGlorm)
ENGINE_REGISTER_METHOD(Shop, OpenTabWithHat)
ENGINE_REGISTER_METHOD(Shop, Close)
ENGINE_REGISTER_METHOD(Shop, TryBuyRandomHat)
ENGINE_REGISTER_METHOD(Shop, TryBuyRandomMonster)
ENGINE_REGISTER_METHOD(Shop, TurnOffShowAnimationRandomHat)
ENGINE_REGISTER_METHOD(Shop, TurnOffShowAnimationRandomMonster)
