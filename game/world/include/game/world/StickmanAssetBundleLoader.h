#pragma once
// Loads the crowd figures' baked animations from the bundle shipped in the streaming
// assets while its object lives, and unloads them when disabled.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace game {

class StickmanAssetBundleLoader final : public engine::Component {
  ENGINE_TYPE(StickmanAssetBundleLoader)
 public:
  static constexpr const char* BundleFile = "animationtexture";

  void OnCreated() override;
  void OnDisabled() override;

  const std::string& Path() const { return _path; }

 private:
  std::string _path;
};

}  // namespace game
