#pragma once
// The one level progress of a scene. Chooses the catalogue once (by the remote
// configuration value "RoadTest") and loads the progress from the store on first use;
// every component of the scene that needs the level asks here.
#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/TypeRegistry.h>
#include <game/levels/Level.h>
#include <game/levels/Levels.h>

#include <memory>

namespace game {

class LevelInitializer final : public engine::Component {
  ENGINE_TYPE(LevelInitializer)

 public:
  static constexpr const char* RoadTestKey = "RoadTest";
  static constexpr const char* DefaultRoad = "DefaultRoad";
  /// The remote value that selects the alternative catalogue (exact, case-sensitive).
  static constexpr const char* SmoothRoad = "SmoothRoad";

  /// The catalogue of this scene, chosen on first call and kept. When the chosen one
  /// is not set the other is used; throws std::logic_error when neither is.
  const Levels* levels();
  /// The progress, loaded on first call. Also sets the target frame rate to 60 and
  /// turns the engine's console echo off, on every call.
  std::shared_ptr<Level> Initialize();
  /// Builds and loads a fresh progress (after the store was wiped), replacing the
  /// cached one. Holders of the old one keep a valid, stale object.
  void Reinitialize();

  void Fields(engine::FieldVisitor& f) override { f("_levels", _levels)("_abLevels", _abLevels); }

 private:
  engine::AssetRef<Levels> _levels;
  engine::AssetRef<Levels> _abLevels;
  const Levels* _currentLevels = nullptr;
  std::shared_ptr<Level> _level;
};

}  // namespace game
