/*
 * Shows one creature's counter on a leaderboard row. Init binds the row to a counter; each change
 * of it then rewrites the number, widens the bar and raises Changed, which leads to the board
 * being ranked again.
 */
#include <game/arenahud/IOIndicatorView.h>

#include <engine/anim/Animator.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/ui/Text.h>
#include <game/arena/IOSize.h>
#include <game/arenahud/IOStrip.h>

#include <string>

namespace game {

void IOIndicatorView::Fields(engine::FieldVisitor& f) { f("_name", _name)("_size", _size)("_strip", _strip); }

void IOIndicatorView::OnCreated() { _animator = GetComponent<engine::Animator>(); }

game::IOSize* IOIndicatorView::IOSize() const { return _ioSize.get(); }

void IOIndicatorView::Init(game::IOSize* size) {
  // Keeps a row that is bound anew from reacting to its former creature.
  if (game::IOSize* old = _ioSize.get()) old->Changed.Unsubscribe(this, &IOIndicatorView::OnSizeChanged);
  _ioSize = size;
  if (!size) return;
  _isPlayer = size->IsPlayer();
  WriteText();
  if (IOStrip* strip = _strip.get()) strip->Init(size->Color());
  size->Changed.Subscribe(this, &IOIndicatorView::OnSizeChanged);
}

int IOIndicatorView::Value() const {
  const game::IOSize* size = _ioSize.get();
  // Once the creature is gone, the last number read still gives the row a rank.
  return size ? size->Value() : _value;
}

void IOIndicatorView::WriteText() {
  engine::Text* text = _size.get();
  game::IOSize* size = _ioSize.get();
  if (!size) return;
  // Stored even without a text component, since Value() falls back on it.
  _value = size->Value();
  if (text) text->SetText(std::to_string(_value));
}

void IOIndicatorView::OnSizeChanged() {
  WriteText();
  if (IOStrip* strip = _strip.get()) strip->Increase();
  Changed.Raise(this);
}

void IOIndicatorView::Die() {
  // Only sets the trigger; nothing here takes the row off the board.
  if (engine::Animator* animator = _animator.get()) animator->SetTrigger("Died");
}

// A board hidden with its panel and shown again goes on counting.
void IOIndicatorView::OnEnabled() {
  if (game::IOSize* size = _ioSize.get()) size->Changed.Subscribe(this, &IOIndicatorView::OnSizeChanged);
}

void IOIndicatorView::OnDisabled() {
  if (game::IOSize* size = _ioSize.get()) size->Changed.Unsubscribe(this, &IOIndicatorView::OnSizeChanged);
}

}  // namespace game

using game::IOIndicatorView;
ENGINE_REGISTER_COMPONENT(IOIndicatorView)
