#pragma once
// Coins flying to a money counter: copies of a coin image spread around a start point,
// fly to the counter and are gone; each arrival makes the counter bounce. Used for every
// coin picked up in a level and for the win menu's pay-out.
#include <engine/core/Component.h>
#include <engine/core/Object.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/FlowContracts.h>
#include <engine/math/Vector.h>
#include <engine/ui/fwd.h>

#include <functional>
#include <vector>

namespace game {

class AddMoneyAnimation final : public engine::Component, public ICoinFlight {
  ENGINE_TYPE(AddMoneyAnimation)

 public:
  /// Flies `_count` coins at once; `onComplete` (may be empty) runs once per coin, after
  /// that coin's bounce of the counter.
  void PlayAnimation(std::function<void()> onComplete = {});
  void Play(std::function<void()> onComplete) override { PlayAnimation(std::move(onComplete)); }

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  engine::Ref<engine::UIImage> _coinTemplate;
  engine::Ref<engine::Transform> _from;
  engine::Ref<engine::Transform> _to;
  int _count = 5;
  float _radius = 60;
  float _duration = 0.6f;
  float _toPunchScale = 0.1f;
  bool _needWaitBeforeMove = false;
  float _waitDuration = 1;

  engine::Vector2 _baseToScale{1, 1};
  std::vector<engine::Ref<engine::GameObject>> _pool;  ///< the flying copies, idle ones inactive
  std::function<void()> _onComplete;

  engine::GameObject* MakeCoin();
  engine::GameObject* TakeCoin(size_t& index);
  void CoinArrived(size_t index);
  void CoinBounced();
  void ResetCounterScale();
};

}  // namespace game
