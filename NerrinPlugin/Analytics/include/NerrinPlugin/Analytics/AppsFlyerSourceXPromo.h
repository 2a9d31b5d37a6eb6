#pragma once
// Starts the AppsFlyer SDK for cross-promotion alone, in games that ship without the full
// AppsFlyer analytics module; where that module is present it removes its object unused,
// so the SDK is started once.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <memory>
#include <string>

namespace NerrinPlugin::Analytics {

namespace detail {
class ConversionDataLog;
}

class AppsFlyerSourceXPromo final : public engine::Component {
  ENGINE_TYPE(AppsFlyerSourceXPromo)

 public:
  AppsFlyerSourceXPromo();
  ~AppsFlyerSourceXPromo() override;

  void Fields(engine::FieldVisitor& f) override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

  /// True when the module configuration lists the full AppsFlyer analytics module.
  static bool FullModuleInstalled();

  /// An empty dev key or app id is read from the settings (the dev key is a secret).
  void SetDevKey(std::string key) { _devKey = std::move(key); }
  void SetAppID(std::string id) { _appID = std::move(id); }
  void SetDebug(bool on) { _isDebug = on; }
  void SetGetConversionData(bool on) { _getConversionData = on; }
  const std::string& devKey() const { return _devKey; }
  const std::string& appID() const { return _appID; }
  bool isDebug() const { return _isDebug; }
  bool getConversionData() const { return _getConversionData; }

 private:
  void StartSdk();

  std::string _devKey;
  std::string _appID;
  std::string _UWPAppID;  // kept for the editor; no platform here uses it
  bool _isDebug = false;
  bool _getConversionData = false;
  std::unique_ptr<detail::ConversionDataLog> _conversionLog;
};

}  // namespace NerrinPlugin::Analytics
