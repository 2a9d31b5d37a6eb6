/*
 * Loads the BundleFile from the streaming assets folder into the shared AnimationInstancing, and
 * unloads it when disabled.
 */
#include <game/world/StickmanAssetBundleLoader.h>

#include <engine/platform/Application.h>
#include <engine/render/AnimationInstancing.h>

namespace game {

void StickmanAssetBundleLoader::OnCreated() {
  _path = engine::Application::streamingAssetsPath() + "/" + BundleFile;
  // Runs as a routine, so OnCreated does not wait for the load to finish.
  StartRoutine(engine::AnimationInstancing::Get().Load(_path));
}

void StickmanAssetBundleLoader::OnDisabled() { engine::AnimationInstancing::Get().Unload(); }

}  // namespace game

using game::StickmanAssetBundleLoader;
ENGINE_REGISTER_COMPONENT(StickmanAssetBundleLoader)
