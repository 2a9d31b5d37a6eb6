#pragma once
// Turns the testers' tools on in debug builds (built without NDEBUG) that play in a window
// with the debug overlay: `_tools` is kept inactive in the scene file, so in other builds,
// and in headless and picture runs, nothing below it is ever created.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

namespace game {

class DebugBuildOnly final : public engine::Component {
  ENGINE_TYPE(DebugBuildOnly)

 public:
  static constexpr bool IsDebugBuild() {
#ifdef NDEBUG
    return false;
#else
    return true;
#endif
  }

  /// A debug build with the debug overlay up.
  static bool ToolsWanted();

  void Fields(engine::FieldVisitor& f) override;
  void OnCreated() override;

 private:
  engine::Ref<engine::GameObject> _tools;
};

}  // namespace game
