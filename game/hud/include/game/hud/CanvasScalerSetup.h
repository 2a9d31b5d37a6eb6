#pragma once
// Lays a canvas out for the screen it runs on: the scaler's reference resolution becomes
// the screen's own size, so one canvas unit is one pixel.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>
#include <engine/ui/fwd.h>

namespace game {

class CanvasScalerSetup final : public engine::Component {
  ENGINE_TYPE(CanvasScalerSetup)

 public:
  void OnCreated() override;
  void OnFirstFrame() override;

 private:
  engine::Ref<engine::CanvasScaler> _canvasScaler;
};

}  // namespace game
