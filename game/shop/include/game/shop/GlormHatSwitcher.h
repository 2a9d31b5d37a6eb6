#pragma once
// On each monster template: puts a copy of one hat on the hat point of every shape, so
// the hat stays on through every reincarnation. The shop's display uses it too.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class Hat;
class Shape;

class GlormHatSwitcher final : public engine::Component {
  ENGINE_TYPE(GlormHatSwitcher)
 public:
  /// Removes every hat from the shapes, then, if `hat` is set, places a copy of its
  /// object (keeping its local placement) under each shape's hat point.
  void Switch(const Hat* hat);

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::vector<engine::Ref<Shape>> _shapes;
};

}  // namespace game
