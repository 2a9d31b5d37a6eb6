/*
 * Adds an overlay panel while enabled, and its button sends the typed text through a strict parser
 * to the scene loader. `_isActive` gates both the loader lookup and the panel, so an inactive menu
 * does neither.
 */
#include <game/debugtools/TestLevelMenu.h>

#include <engine/core/Fields.h>
#include <engine/core/World.h>
#include <engine/debug/DebugGui.h>
#include <engine/debug/DebugOverlay.h>
#include <game/levels/SceneLoader.h>

#include <cctype>
#include <charconv>

namespace game {

void TestLevelMenu::Fields(engine::FieldVisitor& f) { f("_isActive", _isActive); }

void TestLevelMenu::OnCreated() {
  if (_isActive) _sceneLoader = engine::FindObjectOfType<SceneLoader>();
}

void TestLevelMenu::OnEnabled() {
  // A nonzero `_panel` is the handle of a panel already up; a second enable must not add another
  // and lose the first handle.
  if (!_isActive || _panel) return;
  _panel = engine::DebugOverlay::AddPanel("TestLevelMenu", [this] { Draw(); }, {X, Y, Width, Height});
}

void TestLevelMenu::OnDisabled() {
  if (_panel) engine::DebugOverlay::RemovePanel(_panel);
  _panel = 0;
}

void TestLevelMenu::Draw() {
  engine::DebugGui::SetCursor(0, 0);
  engine::DebugGui::InputText("##LevelNumber", _levelNumber, Width / 2, Height);
  engine::DebugGui::SetCursor(Width / 2, 0);
  if (engine::DebugGui::Button("Load", Width / 2, Height)) OnLoadPressed();
}

bool TestLevelMenu::ParseLevelNumber(const std::string& text, int& number) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  // from_chars accepts a minus but no plus, so a leading plus is skipped here: " +12 " gives 12.
  if (begin < end && text[begin] == '+') ++begin;
  if (begin == end) return false;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // Parsing must reach the end of the trimmed text: "12a" stops at the a and fails, as does a
  // number too big for int. `number` is then left untouched.
  if (ec != std::errc() || ptr != text.data() + end) return false;
  number = value;
  return true;
}

void TestLevelMenu::OnLoadPressed() {
  int number = 0;
  if (!ParseLevelNumber(_levelNumber, number)) return;
  if (SceneLoader* loader = _sceneLoader.get()) loader->LoadLevelBy(number);
}

}  // namespace game

using game::TestLevelMenu;
ENGINE_REGISTER_COMPONENT(TestLevelMenu)
