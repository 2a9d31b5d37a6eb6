#include <game/debugtools/DebugBuildOnly.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>

namespace game {

void DebugBuildOnly::Fields(engine::FieldVisitor& f) { f("_tools", _tools); }

void DebugBuildOnly::OnCreated() {
  if (engine::GameObject* tools = _tools.get()) tools->SetActive(IsDebugBuild());
}

}  // namespace game

using game::DebugBuildOnly;
ENGINE_REGISTER_COMPONENT(DebugBuildOnly)
