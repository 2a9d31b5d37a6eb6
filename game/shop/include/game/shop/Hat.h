#pragma once
// On the root of every hat template: the hat's permanent id, by which unlocks and the
// selection are stored.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace game {

class Hat final : public engine::Component {
  ENGINE_TYPE(Hat)
 public:
  const std::string& id() const { return _id; }
  /// Design-time action: a new random GUID (36 characters, hyphenated) as the id.
  void GenerateId();

  void Fields(engine::FieldVisitor& f) override;

 private:
  std::string _id;
};

}  // namespace game
