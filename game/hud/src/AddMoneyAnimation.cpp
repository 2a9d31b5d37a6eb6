#include <game/hud/AddMoneyAnimation.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/tween/Sequence.h>
#include <engine/tween/TransformTweens.h>
#include <engine/ui/UIImage.h>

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

void AddMoneyAnimation::PlayAnimation(std::function<void()> onComplete) {
  engine::UIImage* coinTemplate = _coinTemplate.get();
  engine::Transform* from = _from.get();
  engine::Transform* to = _to.get();
  if (_count <= 0 || !coinTemplate || !from || !to) return;
  // One copy shared by every coin's sequence (a tween callback holds little).
  auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
  const engine::Vector3 start = from->position();
  const engine::Vector3 end = to->position();
  const engine::Vector2 baseScale = _baseToScale;
  engine::Ref<engine::Transform> target(to);
  for (int i = 0; i < _count; ++i) {
    const engine::Vector2 p = engine::Random::insideUnitCircle();
    const engine::Vector3 spread{start.x + p.x * _radius, start.y + p.y * _radius, 0};
    engine::UIImage* image = engine::Instantiate(coinTemplate, from);
    if (!image) continue;
    engine::GameObject* coin = image->gameObject();
    // The template is usually kept hidden in the scene.
    coin->SetActive(true);
    engine::Ref<engine::GameObject> coinRef(coin);
    engine::Sequence seq = engine::Tweens::CreateSequence();
    if (_needWaitBeforeMove) seq.Append(engine::TransformTweens::Move(coin->transform(), spread, _waitDuration));
    seq.Append(engine::TransformTweens::Move(coin->transform(), end, _duration));
    seq.AppendCallback([coinRef] {
      if (engine::GameObject* c = coinRef.get()) engine::Destroy(c);
    });
    seq.AppendCallback([target, baseScale] {
      if (engine::Transform* t = target.get()) t->SetLocalScale({baseScale.x, baseScale.y, t->localScale().z});
    });
    seq.Append(engine::TransformTweens::PunchScale(to, engine::Vector3::one() * _toPunchScale, 0.2f, 10, 1));
    seq.AppendCallback([target, baseScale, done] {
      if (engine::Transform* t = target.get()) t->SetLocalScale({baseScale.x, baseScale.y, t->localScale().z});
      if (*done) (*done)();
    });
    // Ends with the counter: a menu torn down mid-flight takes its coins' flights along.
    engine::TransformTweens::Bind(seq, to->gameObject());
  }
}

}  // namespace game

using game::AddMoneyAnimation;
ENGINE_REGISTER_COMPONENT(AddMoneyAnimation)
