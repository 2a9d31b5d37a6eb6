#pragma once
// Interface trees built in code over a test world, with the screen size pinned for the
// test and restored afterwards.
#include "testkit/WorldFixture.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/platform/Application.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/CanvasScaler.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIImage.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace uitest {

using namespace engine;

class ScreenScope {
 public:
  explicit ScreenScope(Vector2Int size) : _old(Application::screenSize()) { Application::SetScreenSize(size); }
  ~ScreenScope() { Application::SetScreenSize(_old); }

 private:
  Vector2Int _old;
};

/// A root canvas scaled from the phone's 720x1280 portrait.
inline Canvas* MakeCanvas(float match = 0.0f, Vector2 reference = {720, 1280}) {
  GameObject* go = GameObject::Create("Canvas");
  auto* canvas = go->AddComponent<Canvas>();
  auto* scaler = go->AddComponent<CanvasScaler>();
  scaler->SetReferenceResolution(reference);
  scaler->SetMatchWidthOrHeight(match);
  return canvas;
}

/// A child element: anchors, pivot, anchored position and size delta in one call.
inline RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                               Vector2 pivot, Vector2 position, Vector2 size) {
  GameObject* go = GameObject::Create(name, parent);
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchors(anchorMin, anchorMax);
  rt->SetPivot(pivot);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

/// A centred-pivot element pinned at the parent's lower-left corner: `x, y` is its
/// lower-left corner in parent units.
inline RectTransform* MakeBox(const std::string& name, Transform* parent, float x, float y, float w, float h) {
  return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
}

inline UIImage* MakeImage(const std::string& name, Transform* parent, float x, float y, float w, float h,
                          Color color = Color::white()) {
  RectTransform* rt = MakeBox(name, parent, x, y, w, h);
  auto* img = rt->gameObject()->AddComponent<UIImage>();
  img->SetColor(color);
  return img;
}

inline ::testing::AssertionResult RectNear(Rect actual, Rect expected, float tolerance = 0.01f) {
  if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance &&
      std::abs(actual.width - expected.width) <= tolerance && std::abs(actual.height - expected.height) <= tolerance)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "rect (" << actual.x << ", " << actual.y << ", " << actual.width << ", "
                                       << actual.height << ") expected (" << expected.x << ", " << expected.y << ", "
                                       << expected.width << ", " << expected.height << ")";
}

}  // namespace uitest
