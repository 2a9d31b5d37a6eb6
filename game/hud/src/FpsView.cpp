/*
 * Shows the average frame rate of the FpsCounter on the same object as two digits, coloured by
 * band. The digit strings are built once in the constructor, so no string is made per frame.
 */
#include <game/hud/FpsView.h>

#include <engine/ui/Text.h>
#include <game/hud/FpsCounter.h>

#include <algorithm>

namespace game {

FpsView::FpsView() {
  for (int i = 0; i < 100; ++i)
    _stringsFrom00To99[static_cast<size_t>(i)] = {static_cast<char>('0' + i / 10), static_cast<char>('0' + i % 10)};
}

void FpsView::Fields(engine::FieldVisitor& f) { f("_averageLabel", _averageLabel)("_fpsColors", _fpsColors); }

void FpsView::OnCreated() { _fpsCounter = GetComponent<FpsCounter>(); }

void FpsView::OnFrame() {
  if (FpsCounter* counter = _fpsCounter.get()) Display(_averageLabel.get(), counter->AverageFPS());
}

void FpsView::Display(engine::Text* label, int fps) {
  if (!label) return;
  const int shown = std::clamp(fps, 0, 99);
  const std::string& text = _stringsFrom00To99[static_cast<size_t>(shown)];
  // Only a change of digits relays the label out.
  if (label->text() != text) label->SetText(text);
  // The first band reached wins, so bands must run from high to low: with 60, 30 and 0, a rate of
  // 45 takes the 30 band.
  for (const FPSColor& band : _fpsColors) {
    if (band.MinFPS <= fps) {
      label->SetColor(band.Color);
      break;
    }
  }
}

}  // namespace game

using game::FpsView;
ENGINE_REGISTER_COMPONENT(FpsView)
