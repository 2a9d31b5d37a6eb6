#pragma once
// A level-jump box in the debug overlay: a number field and "Load", which loads that level
// through the scene's SceneLoader (which ignores numbers below 1).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace game {

class SceneLoader;

class TestLevelMenu final : public engine::Component {
  ENGINE_TYPE(TestLevelMenu)

 public:
  /// The box's place on screen and its two halves, in pixels.
  static constexpr float X = 200, Y = 50, Width = 250, Height = 75;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// What "Load" does with the text typed so far.
  void OnLoadPressed();
  std::string& levelNumber() { return _levelNumber; }
  /// The whole text as a 32-bit integer (spaces around it and a sign allowed).
  static bool ParseLevelNumber(const std::string& text, int& number);

 private:
  void Draw();

  bool _isActive = false;
  engine::Ref<SceneLoader> _sceneLoader;
  std::string _levelNumber;
  int _panel = 0;
};

}  // namespace game
