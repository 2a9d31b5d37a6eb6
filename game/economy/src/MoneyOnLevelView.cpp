/*
 * Shows a MoneyOnLevel amount in a text behind a fixed prefix. It listens only while enabled and
 * writes only when a change is raised, so until then the text stays as it was.
 */
#include <engine/core/Fields.h>
#include <engine/ui/Text.h>
#include <game/economy/MoneyOnLevel.h>
#include <game/economy/MoneyOnLevelView.h>

using game::MoneyOnLevelView;

namespace game {

void MoneyOnLevelView::Fields(engine::FieldVisitor& f) { f("_money", _money)("_text", _text)("_stringBeforeText", _stringBeforeText); }

void MoneyOnLevelView::OnEnabled() {
  if (MoneyOnLevel* money = _money.get()) money->ValueChanged.Subscribe(this, &MoneyOnLevelView::OnMoneyChanged);
}

void MoneyOnLevelView::OnDisabled() {
  if (MoneyOnLevel* money = _money.get()) money->ValueChanged.Unsubscribe(this, &MoneyOnLevelView::OnMoneyChanged);
}

void MoneyOnLevelView::OnMoneyChanged() {
  MoneyOnLevel* money = _money.get();
  engine::Text* text = _text.get();
  // With the prefix "+" and a value of 30 the text reads "+30".
  if (money && text) text->SetText(_stringBeforeText + std::to_string(money->Value()));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(MoneyOnLevelView)
