/*
 * Sets the active state of `_tools` once, on creation, from the build type and the presence of the
 * overlay.
 */
#include <game/debugtools/DebugBuildOnly.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/debug/DebugOverlay.h>

namespace game {

void DebugBuildOnly::Fields(engine::FieldVisitor& f) { f("_tools", _tools); }

bool DebugBuildOnly::ToolsWanted() { return IsDebugBuild() && engine::DebugOverlay::Exists(); }

void DebugBuildOnly::OnCreated() {
  // An unset `_tools` reference is skipped.
  if (engine::GameObject* tools = _tools.get()) tools->SetActive(ToolsWanted());
}

}  // namespace game

using game::DebugBuildOnly;
ENGINE_REGISTER_COMPONENT(DebugBuildOnly)
