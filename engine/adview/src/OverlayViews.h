#pragma once
// The objects the test-ad overlay shows, built once under its canvas and switched on and off.
// Sizes are in the canvas's reference units (the phone's 720x1280 portrait).
#include <engine/core/Object.h>
#include <engine/ui/fwd.h>

namespace engine {

class GameObject;
class Transform;

struct BannerView {
  Ref<GameObject> root;
  Ref<RectTransform> rect;
  Ref<Text> label;
  Ref<Button> button;
};

struct FullScreenView {
  Ref<GameObject> root;
  Ref<UIImage> panel;
  /// Covers the panel: a tap on the ad itself is the ad's click.
  Ref<Button> panelButton;
  Ref<Text> title;
  Ref<Text> countdown;
  Ref<Button> close;
};

/// Both start switched off.
BannerView BuildBannerView(Transform* canvas);
FullScreenView BuildFullScreenView(Transform* canvas);

}  // namespace engine
