/*
 * Tracks the Explodeables below it that have not gone off and reports each loss. OnCreated must
 * fill _props before OnEnabled can subscribe to them. OnPropExploded then drops each lost prop and
 * raises PropExploded, while SelectClosest puts a marker at the nearest prop left.
 */
#include <game/world/Explodeable.h>
#include <game/world/PropsContainer.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>

#include <algorithm>
#include <stdexcept>

namespace game {

void PropsContainer::Fields(engine::FieldVisitor& f) { f("_selection", _selection); }

void PropsContainer::OnCreated() {
  for (Explodeable* prop : GetComponentsInChildren<Explodeable>(false)) _props.emplace_back(prop);
  // Stored apart because _props shrinks with each loss.
  _allProps = static_cast<int>(_props.size());
  if (engine::Transform* marker = _selection.get()) marker->gameObject()->SetActive(false);
}

void PropsContainer::OnEnabled() {
  for (auto& ref : _props)
    if (Explodeable* prop = ref.get()) prop->Exploded.Subscribe(this, &PropsContainer::OnPropExploded);
}

void PropsContainer::OnDisabled() {
  for (auto& ref : _props)
    if (Explodeable* prop = ref.get()) prop->Exploded.Unsubscribe(this, &PropsContainer::OnPropExploded);
}

Explodeable* PropsContainer::FindClosest(const engine::Transform* target) const {
  if (!target) return nullptr;
  const engine::Vector3 at = target->position();
  Explodeable* best = nullptr;
  float bestDistance = 0;
  for (const auto& ref : _props) {
    Explodeable* prop = ref.get();
    if (!prop) continue;
    const float d = (prop->transform()->position() - at).magnitude();
    // The first prop is taken at any distance; on a tie the earlier one stays.
    if (!best || d < bestDistance) {
      best = prop;
      bestDistance = d;
    }
  }
  return best;
}

void PropsContainer::SelectClosest(const engine::Transform* target) {
  engine::Transform* marker = _selection.get();
  // Checked first, so a missing marker throws even when a prop is already selected.
  if (!marker) throw std::logic_error("_selection");
  // A selection stands: later calls do not move the marker to a prop that has since become closer.
  if (_selectedProp) return;
  Explodeable* prop = FindClosest(target);
  if (!prop) return;
  _selectedProp = prop;
  const engine::Vector3 p = prop->transform()->position();
  marker->SetPosition({p.x, marker->position().y, p.z});
  marker->gameObject()->SetActive(true);
}

void PropsContainer::OnPropExploded(Explodeable* prop) {
  // Removed before the raise below, so listeners find the list without this prop.
  _props.erase(std::remove_if(_props.begin(), _props.end(), [prop](const engine::Ref<Explodeable>& r) {
                 return r.get() == prop;
               }),
               _props.end());
  // Once out of _props, the prop is no longer reached by the loop in OnDisabled, so it is
  // unsubscribed here.
  if (prop) prop->Exploded.Unsubscribe(this, &PropsContainer::OnPropExploded);
  if (engine::Transform* marker = _selection.get()) marker->gameObject()->SetActive(false);
  PropExploded.Raise(Count(), AllProps(), prop);
}

}  // namespace game

using game::PropsContainer;
ENGINE_REGISTER_COMPONENT(PropsContainer)
