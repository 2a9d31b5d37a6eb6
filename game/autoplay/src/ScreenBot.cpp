#include <game/autoplay/ScreenBot.h>

#include "FieldPeek.h"

#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/TypeRegistry.h>
#include <engine/core/World.h>
#include <engine/ui/Button.h>
#include <engine/ui/Text.h>
#include <game/autoplay/LevelObserver.h>
#include <game/levels/JsonSaveLoad.h>
#include <game/monster/GlormStateMachine.h>

#include <algorithm>
#include <charconv>
#include <climits>

namespace game {
namespace {

constexpr int Finger = 0;

bool StartsWith(const std::string& s, const char* prefix) { return s.rfind(prefix, 0) == 0; }

/// A full-screen ad's countdown still runs: a label beside its close button reads it.
bool CountdownRunning(const engine::Button& close) {
  const engine::Transform* panel = close.transform()->parent();
  if (!panel) return false;
  for (const engine::Text* t : panel->gameObject()->GetComponentsInChildren<engine::Text>()) {
    if (StartsWith(t->text(), "Reward in ") || StartsWith(t->text(), "Close in ")) return true;
  }
  return false;
}

/// A whole number as a label shows it; INT_MAX when it is none ("Free", "Max").
int Number(const std::string& s) {
  int v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && p == s.data() + s.size() ? v : INT_MAX;
}

/// The price an upgrade button shows, or INT_MAX when it shows none it sells for coins.
int PriceOn(const ScreenButton& b) {
  if (auto* label = dynamic_cast<engine::Text*>(autoplay_detail::PeekRef(b.what.owner, "_bottomText")))
    return Number(label->text());
  for (const engine::Text* t : b.button->gameObject()->GetComponentsInChildren<engine::Text>())
    if (int v = Number(t->text()); v != INT_MAX) return v;
  return INT_MAX;
}

bool IsStartArea(const engine::GameObject* go) {
  for (size_t i = 0; i < go->componentCount(); ++i) {
    const engine::Component* c = go->componentAt(i);
    const engine::TypeInfo* info = c->typeInfo();
    if (!c->isActiveAndEnabled() || !info) continue;
    const auto& types = StartAreaTypes();
    if (std::find(types.begin(), types.end(), info->name) != types.end()) return true;
  }
  return false;
}

}  // namespace

ScreenBot::ScreenBot(ITouchSink& sink, Policy policy, ButtonFinder finder)
    : _sink(sink), _policy(policy), _finder(std::move(finder)) {}

void ScreenBot::Tap(engine::Vector2 at) {
  // The injector holds the release back to the next frame, so the press is seen.
  _sink.Apply({TouchAction::Kind::Press, Finger, at});
  _sink.Apply({TouchAction::Kind::Release, Finger, at});
  ++_tally.taps;
  _idle = 0;
  _lookIn = _policy.afterTap;
}

void ScreenBot::NewScene(int scene) {
  _scene = scene;
  _previous = _tally;
  _tally = {};
  _fallbackCount.clear();
  _sinceKnown = 0;
  _watching = Ad::None;
}

void ScreenBot::Playing() {
  _idle = 0;
  _sinceKnown = 0;
  _lookIn = 0;
}

void ScreenBot::Step(const LevelObserver& level, float dt) {
  if (stuck()) return;
  if (level.levelsEntered() != _scene) NewScene(level.levelsEntered());
  _idle += dt;
  _sinceKnown += dt;
  _lookIn -= dt;
  if (_lookIn > 0) return;
  _lookIn = _policy.lookEvery;
  if (_idle >= _policy.stuckSeconds) {
    _failure = "stuck on the screen '" + ButtonFinder::ScreenName() + "' of " + engine::SceneManager::activeSceneName() +
               ": nothing to press for " + std::to_string(static_cast<int>(_policy.stuckSeconds)) + " s";
    return;
  }
  const std::vector<ScreenButton> buttons = _finder.Find();
  // A full-screen ad covers everything else; a rewarded one is left only once it has paid.
  for (const ScreenButton& b : buttons) {
    if (b.what.role != ButtonRole::CloseAd) continue;
    _sinceKnown = 0;
    if (CountdownRunning(*b.button)) return;
    if (_watching == Ad::Double) _tally.doubleWatched = true;
    _watching = Ad::None;
    Tap(b.centre);
    return;
  }
  if (level.inLevel() && !level.levelStarted()) {
    if (StartScreen(level, buttons)) _sinceKnown = 0;
    return;
  }
  if (EndScreens(buttons)) return;
  Fallback(buttons);
}

bool ScreenBot::StartScreen(const LevelObserver& level, const std::vector<ScreenButton>& buttons) {
  if (_policy.buyUpgrades && BuyUpgrade(buttons)) return true;
  // The finger that starts the run goes on to steer: the monster must be listening.
  const GlormStateMachine* machine = level.stateMachine();
  if (!machine || !machine->currentState()) return false;
  if (!TapStartArea()) return false;
  _lookIn = 1;  // the run should start now; tap again only if it did not
  return true;
}

bool ScreenBot::BuyUpgrade(const std::vector<ScreenButton>& buttons) {
  const int wallet = JsonSaveLoad().Load(MoneyRecord{}).value;
  const ScreenButton* cheapest = nullptr;
  int best = INT_MAX;
  for (const ScreenButton& b : buttons) {
    if (b.what.role != ButtonRole::Upgrade) continue;
    const int price = PriceOn(b);
    if (price > wallet) continue;
    if (price < best || (price == best && cheapest && b.centre.x < cheapest->centre.x)) {
      best = price;
      cheapest = &b;
    }
  }
  if (!cheapest) return false;
  ++_tally.upgradesBought;
  _tally.spent += best;
  Tap(cheapest->centre);
  return true;
}

bool ScreenBot::TapStartArea() {
  // Where a thumb rests first, then anywhere on the start menu's area.
  for (engine::Vector2 p : ButtonFinder::LookPoints({0.5f, 0.4f})) {
    engine::GameObject* target = ButtonFinder::DownTarget(p);
    if (target && IsStartArea(target)) {
      Tap(p);
      return true;
    }
  }
  return false;
}

bool ScreenBot::EndScreens(const std::vector<ScreenButton>& buttons) {
  auto find = [&](ButtonRole role) -> const ScreenButton* {
    for (const ScreenButton& b : buttons)
      if (b.what.role == role) return &b;
    return nullptr;
  };
  if (const ScreenButton* b = find(ButtonRole::Revive); b && _tally.revivesPressed < _policy.revivesPerLevel) {
    ++_tally.revivesPressed;
    _watching = Ad::Revive;
    Tap(b->centre);
    return true;
  }
  if (const ScreenButton* b = find(ButtonRole::Double); b && _policy.doubleWithVideo && !_tally.doublePressed) {
    _tally.doublePressed = true;
    _watching = Ad::Double;
    Tap(b->centre);
    return true;
  }
  if (const ScreenButton* b = find(ButtonRole::GetWithVideo); b && !_tally.getPressed) {
    _tally.getPressed = true;
    _watching = Ad::Get;
    Tap(b->centre);
    return true;
  }
  for (ButtonRole role : {ButtonRole::NextLevel, ButtonRole::TryAgain, ButtonRole::GoOn}) {
    if (const ScreenButton* b = find(role)) {
      Tap(b->centre);
      return true;
    }
  }
  // Known buttons the policy leaves alone for now (a spent revive, the double) still show
  // that the screen is one the bot knows: unknown ones wait.
  for (const ScreenButton& b : buttons)
    if (b.what.role != ButtonRole::Unknown && b.what.role != ButtonRole::Ignore) _sinceKnown = 0;
  return false;
}

bool ScreenBot::Fallback(const std::vector<ScreenButton>& buttons) {
  if (_sinceKnown < _policy.fallbackAfter) return false;
  // The lowest on screen first (where a screen's way on usually sits), then the leftmost.
  const ScreenButton* pick = nullptr;
  for (const ScreenButton& b : buttons) {
    if (b.what.role != ButtonRole::Unknown || _fallbackCount[b.button] >= _policy.fallbackPresses) continue;
    if (!pick || b.centre.y < pick->centre.y || (b.centre.y == pick->centre.y && b.centre.x < pick->centre.x)) pick = &b;
  }
  if (!pick) return false;
  ++_fallbackCount[pick->button];
  Tap(pick->centre);
  _sinceKnown = 0;  // give the screen as long again to change before the next guess
  return true;
}

}  // namespace game
