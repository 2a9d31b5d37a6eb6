#pragma once
// The attribution SDK's own default configuration object, as the SDK's import drops it into
// scenes: left alone it starts the SDK with its own values before its first frame. The
// AppsFlyer clean-up components take its values over and remove it, so the plugin's sources
// are the only ones that start the SDK.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <string>

namespace NerrinPlugin::Analytics {

class AttributionSdkDefaults final : public engine::Component {
  ENGINE_TYPE(AttributionSdkDefaults)

 public:
  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;

  const std::string& devKey() const { return _devKey; }
  const std::string& appID() const { return _appID; }
  bool isDebug() const { return _isDebug; }
  bool getConversionData() const { return _getConversionData; }

 private:
  std::string _devKey;
  std::string _appID;
  bool _isDebug = false;
  bool _getConversionData = false;
};

}  // namespace NerrinPlugin::Analytics
