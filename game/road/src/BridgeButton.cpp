/*
 * A button on the road that works once: the first collider whose object carries a Shape presses
 * it. The press plays the animation and sound, swaps the button's material and switches the listed
 * bridges.
 */
#include <game/road/Bridge.h>
#include <game/road/BridgeButton.h>

#include <engine/anim/Animator.h>
#include <engine/audio/AudioSource.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/physics/Collider.h>
#include <engine/render/MeshRenderer.h>
#include <game/monster/Shape.h>

namespace game {

void BridgeButton::Fields(engine::FieldVisitor& f) {
  f("_bridges", _bridges)("mesh", mesh)("_usedMaterial", _usedMaterial);
}

void BridgeButton::OnCreated() {
  _animator = GetComponent<engine::Animator>();
  _audio = GetComponent<engine::AudioSource>();
}

void BridgeButton::OnTriggerEnter(engine::Collider* other) {
  if (other) Enter(other->gameObject());
}

void BridgeButton::Enter(const engine::GameObject* other) {
  // Checked before anything happens, so a monster with several colliders, or one coming back,
  // can't switch the bridges again.
  if (_clicked || !other || !other->GetComponent<Shape>()) return;
  _clicked = true;
  if (engine::Animator* animator = _animator.get()) animator->SetTrigger(Click);
  if (engine::AudioSource* audio = _audio.get()) audio->Play();
  if (engine::MeshRenderer* renderer = mesh.get()) renderer->SetMaterial(0, _usedMaterial);
  // Empty entries are skipped. A bridge listed twice would be switched twice and head back to the
  // state it had.
  for (const engine::Ref<Bridge>& ref : _bridges)
    if (Bridge* bridge = ref.get()) bridge->SwitchState();
}

}  // namespace game

using game::BridgeButton;
ENGINE_REGISTER_COMPONENT(BridgeButton)
