#pragma once
// Two giants fighting in the background: one model per side, picked at random when the
// level loads (all start inactive), set against each other; the left one strikes first.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class Gigant;

class GigantBattler final : public engine::Component {
  ENGINE_TYPE(GigantBattler)
 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;
  void OnFirstFrame() override;

  Gigant* CurrentLeft() const { return _currentLeftGigant.get(); }
  Gigant* CurrentRight() const { return _currentRightGigant.get(); }

 private:
  Gigant* Pick(const std::vector<engine::Ref<Gigant>>& side, const char* name) const;

  std::vector<engine::Ref<Gigant>> _leftGigants;
  std::vector<engine::Ref<Gigant>> _rightGigants;
  engine::Ref<Gigant> _currentLeftGigant;
  engine::Ref<Gigant> _currentRightGigant;
};

}  // namespace game
