#include <game/hud/AddMoneyAnimation.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/TransformTweens.h>
#include <engine/tween/TweenManager.h>
#include <engine/ui/UIImage.h>

#include <algorithm>
#include <memory>

namespace game {

void AddMoneyAnimation::Fields(engine::FieldVisitor& f) {
  f("_coinTemplate", _coinTemplate)("_from", _from)("_to", _to)("_count", _count)("_radius", _radius)(
      "_duration", _duration)("_toPunchScale", _toPunchScale)("_needWaitBeforeMove", _needWaitBeforeMove)(
      "_waitDuration", _waitDuration);
}

void AddMoneyAnimation::OnCreated() {
  if (engine::Transform* to = _to.get()) {
    const engine::Vector3 s = to->localScale();
    _baseToScale = {s.x, s.y};
  }
}

// A level flies a few coins for every coin picked up: the flying copies are made once, here,
// and reused, so a pick-up costs the heap nothing.
void AddMoneyAnimation::OnFirstFrame() {
  const int kept = std::max(0, _count) * 3;
  _pool.reserve(static_cast<size_t>(kept));
  for (int i = 0; i < kept; ++i) MakeCoin();
  // One flight (a sequence) per coin in the air.
  engine::TweenManager::Default().ReserveSequences(kept);
}

engine::GameObject* AddMoneyAnimation::MakeCoin() {
  engine::UIImage* coinTemplate = _coinTemplate.get();
  engine::Transform* from = _from.get();
  if (!coinTemplate || !from) return nullptr;
  engine::UIImage* image = engine::Instantiate(coinTemplate, from);
  if (!image) return nullptr;
  // The template is kept switched off, and so is its copy: switched on once here, the copy
  // registers with the interface now rather than at its first flight.
  image->gameObject()->SetActive(true);
  image->gameObject()->SetActive(false);
  _pool.emplace_back(image->gameObject());
  return image->gameObject();
}

engine::GameObject* AddMoneyAnimation::TakeCoin(size_t& index) {
  for (size_t i = 0; i < _pool.size(); ++i)
    if (engine::GameObject* c = _pool[i].get(); c && !c->activeSelf()) {
      index = i;
      return c;
    }
  engine::GameObject* made = MakeCoin();
  index = _pool.size() - 1;
  return made;
}

void AddMoneyAnimation::CoinArrived(size_t index) {
  if (index < _pool.size())
    if (engine::GameObject* c = _pool[index].get()) c->SetActive(false);
  ResetCounterScale();
}

void AddMoneyAnimation::ResetCounterScale() {
  if (engine::Transform* t = _to.get()) t->SetLocalScale({_baseToScale.x, _baseToScale.y, t->localScale().z});
}

void AddMoneyAnimation::CoinBounced() {
  ResetCounterScale();
  if (_onComplete) _onComplete();
}

void AddMoneyAnimation::PlayAnimation(std::function<void()> onComplete) {
  engine::Transform* from = _from.get();
  engine::Transform* to = _to.get();
  if (_count <= 0 || !_coinTemplate || !from || !to) return;
  _onComplete = std::move(onComplete);
  const engine::Vector3 start = from->position();
  const engine::Vector3 end = to->position();
  for (int i = 0; i < _count; ++i) {
    const engine::Vector2 p = engine::Random::insideUnitCircle();
    const engine::Vector3 spread{start.x + p.x * _radius, start.y + p.y * _radius, 0};
    size_t index = 0;
    engine::GameObject* coin = TakeCoin(index);
    if (!coin) continue;
    coin->transform()->SetPosition(start);
    coin->SetActive(true);
    engine::Sequence seq = engine::Tweens::CreateSequence();
    if (_needWaitBeforeMove) seq.Append(engine::TransformTweens::Move(coin->transform(), spread, _waitDuration));
    seq.Append(engine::TransformTweens::Move(coin->transform(), end, _duration));
    // Small captures (a pointer and an index) stay inside the callbacks, off the heap.
    seq.AppendCallback([this, index] { CoinArrived(index); });
    seq.Append(engine::TransformTweens::PunchScale(to, engine::Vector3::one() * _toPunchScale, 0.2f, 10, 1));
    seq.AppendCallback([this] { CoinBounced(); });
    // Ends with this effect: the callbacks above belong to it.
    engine::TransformTweens::Bind(seq, gameObject());
  }
}

}  // namespace game

using game::AddMoneyAnimation;
ENGINE_REGISTER_COMPONENT(AddMoneyAnimation)
