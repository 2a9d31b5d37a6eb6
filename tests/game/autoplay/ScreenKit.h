#pragma once
// Small interface scenes built in code for the screen bot's tests: a 720x1280 screen, one
// overlay canvas at one unit per pixel, boxes placed by their lower-left corner.
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/platform/Application.h>
#include <engine/ui/Button.h>
#include <engine/ui/Canvas.h>
#include <engine/ui/RectTransform.h>
#include <engine/ui/UIImage.h>

#include <string>

namespace screenkit {

class ScreenScope {
 public:
  ScreenScope() : _old(engine::Application::screenSize()) { engine::Application::SetScreenSize({720, 1280}); }
  ~ScreenScope() { engine::Application::SetScreenSize(_old); }

 private:
  engine::Vector2Int _old;
};

inline engine::Transform* MakeCanvas(const std::string& name = "Canvas") {
  engine::GameObject* go = engine::GameObject::Create(name);
  go->AddComponent<engine::Canvas>();
  return go->transform();
}

/// An element covering x..x+w, y..y+h in pixels of its parent (from the lower-left).
inline engine::RectTransform* MakeBox(const std::string& name, engine::Transform* parent, float x, float y, float w,
                                      float h) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  auto* rt = go->AddComponent<engine::RectTransform>();
  rt->SetAnchors({0, 0}, {0, 0});
  rt->SetPivot({0, 0});
  rt->SetSizeDelta({w, h});
  rt->SetAnchoredPosition({x, y});
  return rt;
}

inline engine::UIImage* MakeImage(const std::string& name, engine::Transform* parent, float x, float y, float w, float h) {
  return MakeBox(name, parent, x, y, w, h)->gameObject()->AddComponent<engine::UIImage>();
}

/// An image with a button on it.
inline engine::Button* MakeButton(const std::string& name, engine::Transform* parent, float x, float y, float w = 200,
                                  float h = 100) {
  engine::UIImage* image = MakeImage(name, parent, x, y, w, h);
  return image->gameObject()->AddComponent<engine::Button>();
}

}  // namespace screenkit
