#pragma once
// Decides, before the level's first frame, whether to ask for a store review: at level 4,
// and then once at least ten levels have passed since the last prompt the store accepted,
// until a menu reports that the player rated.
#include <engine/core/Component.h>
#include <engine/core/Event.h>
#include <engine/core/TypeRegistry.h>
#include <game/rateus/IRateUsMenu.h>

#include <vector>

namespace game {

class LevelEvents;
class LevelInitializer;

class RateUsInitializer final : public engine::Component {
  ENGINE_TYPE(RateUsInitializer)

 public:
  static constexpr const char* RateUsCantShowKey = "RateUsCantShowKey";
  static constexpr const char* LastOpenLevelKey = "LastOpenLevelKey";
  static constexpr int FirstLevelShow = 4;
  static constexpr int LevelsForNextShow = 10;

  /// The store holds "RateUsCantShowKey", whatever its value.
  static bool CantShow();
  /// Whether level `number` prompts after a prompt at level `lastOpenLevel`.
  static bool ShouldShow(int number, int lastOpenLevel);

  void Fields(engine::FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;
  void OnFirstFrame() override;

 private:
  void OnClosed();
  void OnRated();
  void OnShow();
  int LevelNumber() const;
  void Listen(IRateUsMenu* menu);

  engine::Ref<LevelInitializer> _levelInitializer;
  /// The menu this decision opens (the store's card in the levels).
  engine::Ref<IRateUsMenu> _rateUsMenu;
  /// The game's own panel, when the scene has one that something else opens: its answers
  /// count like those of the menu above.
  engine::Ref<IRateUsMenu> _customMenu;
  engine::Ref<LevelEvents> _levelEvents;
  std::vector<engine::Connection> _links;
};

}  // namespace game
