#pragma once
// The scene's one wallet: built and loaded from the store on the first Initialize, then
// the same instance for every view, button, shop and the event hub of the scene. Another
// scene's initializer loads its own afresh.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/EconomyContracts.h>

#include <memory>

namespace game {

class Money;

class MoneyInitializer final : public engine::Component, public IWalletProvider {
  ENGINE_TYPE(MoneyInitializer)

 public:
  /// Shared, so a holder that outlives this component still holds a valid wallet.
  std::shared_ptr<Money> Initialize();

  IWallet& InitializeWallet() override;

 private:
  std::shared_ptr<Money> _money;
};

}  // namespace game
