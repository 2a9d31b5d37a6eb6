#pragma once
// A set of props: the Explodeables on this object and its active children, as found when
// created. It keeps those still standing, finds the one nearest a point, can put its marker
// over the one nearest the monster (once), and announces every loss with what is left.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace engine {
class Transform;
}

namespace game {

class Explodeable;

class PropsContainer final : public engine::Component {
  ENGINE_TYPE(PropsContainer)
 public:
  /// (props still standing, props found when created, the one that went off)
  engine::Event<PropsContainer, int, int, Explodeable*> PropExploded;

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  /// The standing prop nearest `target`; the earliest in hierarchy order wins a tie.
  /// The set must not be empty (check Count() first); null if it is.
  Explodeable* FindClosest(const engine::Transform* target) const;
  /// Shows the marker over the prop nearest `target`, at the marker's own height. Only the
  /// first call places it. Without a marker this is an error naming "_selection".
  void SelectClosest(const engine::Transform* target);

  int Count() const { return static_cast<int>(_props.size()); }
  int AllProps() const { return _allProps; }
  Explodeable* SelectedProp() const { return _selectedProp.get(); }

 private:
  void OnPropExploded(Explodeable* prop);

  engine::Ref<engine::Transform> _selection;
  std::vector<engine::Ref<Explodeable>> _props;
  engine::Ref<Explodeable> _selectedProp;
  int _allProps = 0;
};

}  // namespace game
