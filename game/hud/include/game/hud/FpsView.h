#pragma once
// The frame rate on a label, two digits at most ("00" to "99"), coloured by the first
// band in `_fpsColors` whose floor it reaches.
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <engine/math/Vector.h>
#include <engine/ui/fwd.h>

#include <array>
#include <string>
#include <vector>

namespace game {

class FpsCounter;

struct FPSColor {
  engine::Color Color = engine::Color::white();
  int MinFPS = 0;
  void Fields(engine::FieldVisitor& f) { f("Color", Color)("MinFPS", MinFPS); }
};

class FpsView final : public engine::Component {
  ENGINE_TYPE(FpsView)

 public:
  FpsView();

  /// Shows `fps` clamped to 0..99 on `label` and colours it.
  void Display(engine::Text* label, int fps);

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnFrame() override;

 private:
  engine::Ref<engine::Text> _averageLabel;
  std::vector<FPSColor> _fpsColors;
  engine::Ref<FpsCounter> _fpsCounter;
  // Built once, so showing a number every frame makes no string.
  std::array<std::string, 100> _stringsFrom00To99;
};

}  // namespace game
