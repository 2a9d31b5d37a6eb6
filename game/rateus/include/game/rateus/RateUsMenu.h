#pragma once
// The game's own review panel with a "sure" and a "nope" button. Either answer plays the
// animator's "Close" state, whose clip ends by calling TurnOffMenu. "Sure" also asks the
// store for its review card; that flow is carried by the store's callbacks rather than a
// routine of the panel, so it outlives the panel turning itself off.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/services/StoreReview.h>
#include <game/rateus/IRateUsMenu.h>

#include <memory>
#include <optional>

namespace engine {
class Animator;
}

namespace game {

class RateUsMenu final : public engine::Component, public IRateUsMenu {
  ENGINE_TYPE(RateUsMenu)

 public:
  static constexpr const char* Close = "Close";

  engine::Event<RateUsMenu> Rated;
  engine::Event<RateUsMenu> Closed;
  engine::Event<RateUsMenu> Show;

  /// Starts the review flow, shows the panel and raises Show.
  void Open() override;
  void OnSureButtonClick();
  void OnNopeButtonClick();
  /// The end of the closing animation.
  void TurnOffMenu();
  void CloseMenu();

  bool HasReviewToken() const { return _flow && _flow->token.has_value(); }

  engine::EventSink<>& shown() override { return Show; }
  engine::EventSink<>& closed() override { return Closed; }
  engine::EventSink<>& rated() override { return Rated; }

  void OnCreated() override;

 private:
  struct Flow {
    std::optional<engine::ReviewFlowInfo> token;
  };
  void StartReviewFlow();

  engine::Ref<engine::Animator> _animator;
  // The review token between the two steps, shared with the store's callbacks.
  std::shared_ptr<Flow> _flow;
};

}  // namespace game
