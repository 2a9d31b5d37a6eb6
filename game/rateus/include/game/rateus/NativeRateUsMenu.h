#pragma once
// The store's in-app review card in its two steps: ask for a review flow, then launch it
// with the token the store hands back. A refused request ends the flow with nothing more
// raised. The store never says whether the player rated, so Rated is never raised here.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <engine/services/StoreReview.h>
#include <game/rateus/IRateUsMenu.h>

#include <optional>

namespace game {

class NativeRateUsMenu final : public engine::Component, public IRateUsMenu {
  ENGINE_TYPE(NativeRateUsMenu)

 public:
  engine::Event<NativeRateUsMenu> Show;
  /// The store accepted the request; raised before the card is launched.
  engine::Event<NativeRateUsMenu> Closed;
  engine::Event<NativeRateUsMenu> Rated;

  /// Starts the review flow, then raises Show.
  void Open() override;
  /// True between the store's answer and the end of the launched card.
  bool HasReviewToken() const { return _playReviewInfo.has_value(); }

  engine::EventSink<>& shown() override { return Show; }
  engine::EventSink<>& closed() override { return Closed; }
  engine::EventSink<>& rated() override { return Rated; }

 private:
  engine::Routine ReviewFlow();

  std::optional<engine::ReviewFlowInfo> _playReviewInfo;
};

}  // namespace game
