#pragma once
// The player's lasting soft-currency balance. It never saves itself: whoever changes it
// for good saves it at once through a new JsonSaveLoad.
#include <engine/core/Event.h>
#include <game/levels/EconomyContracts.h>
#include <game/levels/ISavedObject.h>

namespace game {

class Money final : public ISavedObject, public IWallet {
 public:
  /// After every change of the balance (also Add(0), which views use to refresh).
  engine::Event<Money> ValueChanged;
  /// After ValueChanged, on every spend (payload: the amount spent).
  engine::Event<Money, int> SoftSpent;

  int Value() const { return _value; }
  /// Any amount, zero and negative ones included.
  void Add(int value);
  /// Throws std::out_of_range("value") when `value` is more than the balance; then
  /// nothing changes and nothing is raised.
  void Spend(int value);

  void Load(ISaveLoadVisitor& visitor) override;
  void Save(ISaveLoadVisitor& visitor) override;

  engine::EventSink<int>& softSpent() override { return SoftSpent; }

 private:
  int _value = 0;
};

}  // namespace game
