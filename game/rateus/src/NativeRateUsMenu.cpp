#include <game/rateus/NativeRateUsMenu.h>

#include <engine/services/Services.h>

#include <memory>

namespace game {
namespace {

template <class T>
struct Pending {
  bool done = false;
  T value{};
};

}  // namespace

void NativeRateUsMenu::Open() {
  StartRoutine(ReviewFlow());
  Show.Raise();
}

engine::Routine NativeRateUsMenu::ReviewFlow() {
  // A new client for every prompt: the store's answer belongs to this request only.
  engine::StoreReview& reviewManager = engine::Services::storeReview();
  auto request = std::make_shared<Pending<engine::ReviewRequestResult>>();
  reviewManager.RequestReviewFlow([request](const engine::ReviewRequestResult& result) {
    request->value = result;
    request->done = true;
  });
  // Plain frame waits rather than WaitUntil([request] {...}): GCC 12 destroys a lambda
  // written inside a co_await expression twice.
  do {
    co_await engine::NextFrame();
  } while (!request->done);
  // Offline, over quota or unsupported: the prompt simply does not happen.
  if (!request->value.ok) co_return;

  _playReviewInfo = request->value.info;
  Closed.Raise();
  auto launch = std::make_shared<Pending<bool>>();
  engine::Services::storeReview().LaunchReviewFlow(*_playReviewInfo, [launch] { launch->done = true; });
  do {
    co_await engine::NextFrame();
  } while (!launch->done);
  _playReviewInfo.reset();
}

}  // namespace game

using game::NativeRateUsMenu;
ENGINE_REGISTER_COMPONENT(NativeRateUsMenu)
ENGINE_REGISTER_METHOD(NativeRateUsMenu, Open)
