/*
 * Writes the current level's number into a text element once, when the component is created, by
 * filling the slots of a format.
 */
#include <game/levels/LevelInitializer.h>
#include <game/levels/LevelNumberText.h>

#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/ui/Text.h>

namespace game {

std::string LevelNumberText::Format(const std::string& format, int number) {
  static constexpr std::string_view Slot = "{0}";
  const std::string value = std::to_string(number);
  std::string out;
  size_t from = 0;
  // The search resumes behind the slot in the format, not in the output, so inserted digits are
  // never rescanned: "{0}/{0}" with 7 gives "7/7", and a format without a slot comes back
  // unchanged.
  for (size_t at = format.find(Slot); at != std::string::npos; at = format.find(Slot, from)) {
    out.append(format, from, at - from).append(value);
    from = at + Slot.size();
  }
  return out.append(format, from);
}

void LevelNumberText::Fields(engine::FieldVisitor& f) {
  f("_text", _text)("_levelInitializer", _levelInitializer)("_format", _format);
}

void LevelNumberText::OnCreated() {
  if (!_levelInitializer) _levelInitializer = engine::FindObjectOfType<LevelInitializer>();
  engine::Text* text = _text.get();
  LevelInitializer* levels = _levelInitializer.get();
  if (!text || !levels) return;
  text->SetText(Format(_format, levels->Initialize()->number()));
}

}  // namespace game

using game::LevelNumberText;
ENGINE_REGISTER_COMPONENT(LevelNumberText)
