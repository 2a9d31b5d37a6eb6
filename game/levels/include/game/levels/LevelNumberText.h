#pragma once
// Writes the player's level number into a text label when created ("Level {0}" reads
// "Level 7" on the seventh level, whatever catalogue entry that plays).
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace engine {
class Text;
}

namespace game {

class LevelInitializer;

class LevelNumberText final : public engine::Component {
  ENGINE_TYPE(LevelNumberText)

 public:
  /// `format` with every "{0}" replaced by `number`.
  static std::string Format(const std::string& format, int number);

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<engine::Text> _text;
  /// Found in the scene when not set.
  engine::Ref<LevelInitializer> _levelInitializer;
  std::string _format = "Level {0}";
};

}  // namespace game
