/*
 * Shows the balance in a text and follows it while enabled. OnCreated fetches the balance, and
 * OnEnabled then subscribes to it.
 */
#include <engine/core/Fields.h>
#include <engine/platform/Log.h>
#include <engine/ui/Text.h>
#include <game/economy/Money.h>
#include <game/economy/MoneyInitializer.h>
#include <game/economy/MoneyView.h>

#include <string>

using game::MoneyView;

namespace game {

void MoneyView::Fields(engine::FieldVisitor& f) { f("_moneyInitializer", _moneyInitializer)("_text", _text); }

void MoneyView::OnCreated() {
  if (MoneyInitializer* initializer = _moneyInitializer.get())
    _money = initializer->Initialize();
  else
    engine::Log::Warning("MoneyView: no money initializer is set; the label stays as laid out");
}

void MoneyView::OnEnabled() {
  if (!_money) return;
  _money->ValueChanged.Subscribe(this, &MoneyView::OnMoneyChanged);
  // Adding zero keeps the balance but raises ValueChanged, which fills this label at once. The
  // balance's other listeners are called as well.
  _money->Add(0);
}

void MoneyView::OnDisabled() {
  if (_money) _money->ValueChanged.Unsubscribe(this, &MoneyView::OnMoneyChanged);
}

void MoneyView::OnMoneyChanged() {
  // _money is not null here: OnEnabled subscribes this method only when it is set.
  if (engine::Text* text = _text.get()) text->SetText(std::to_string(_money->Value()));
}

}  // namespace game

ENGINE_REGISTER_COMPONENT(MoneyView)
