/*
 * Reveals the parts of the first-run guide in two steps: the hands and the force button on the
 * first frame, then the coin button and the shop button when the scene calls for them. Nothing
 * here hides a part again.
 */
#include <game/hud/Helper.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>

namespace game {
namespace {

// Tests the object's own switch, so a part under a hidden parent is not set twice.
void Activate(const engine::Ref<engine::GameObject>& object) {
  if (engine::GameObject* go = object.get(); go && !go->activeSelf()) go->SetActive(true);
}

}  // namespace

void Helper::Fields(engine::FieldVisitor& f) {
  f("_hands", _hands)("_buttonShop", _buttonShop)("_forceButton", _forceButton)("_coinButton", _coinButton)("_text",
                                                                                                             _text);
}

void Helper::OnFirstFrame() {
  for (const auto& hand : _hands) Activate(hand);
  Activate(_forceButton);
}

void Helper::ActivateCoinButton() {
  Activate(_coinButton);
  Activate(_buttonShop);
}

}  // namespace game

using game::Helper;
ENGINE_REGISTER_COMPONENT(Helper)
ENGINE_REGISTER_METHOD(Helper, ActivateCoinButton)
