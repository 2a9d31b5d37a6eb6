#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <game/monster/Shape.h>
#include <game/shop/GlormHatSwitcher.h>
#include <game/shop/Hat.h>

namespace game {

void GlormHatSwitcher::Fields(engine::FieldVisitor& f) { f("_shapes", _shapes); }

void GlormHatSwitcher::Switch(const Hat* hat) {
  for (const auto& ref : _shapes) {
    const Shape* shape = ref.get();
    engine::Transform* point = shape ? shape->HatPoint() : nullptr;
    if (!point) continue;
    // Destroying waits for the frame's end; hidden now, the old hat never shows beside the new one.
    for (int i = point->childCount() - 1; i >= 0; --i) {
      engine::GameObject* old = point->GetChild(i)->gameObject();
      if (!old->activeSelf()) continue;  // already on its way out
      old->SetActive(false);
      engine::Destroy(old);
    }
    if (hat) engine::Instantiate(hat, point);
  }
}

}  // namespace game

using game::GlormHatSwitcher;
ENGINE_REGISTER_COMPONENT(GlormHatSwitcher)
