#pragma once
// Test backend: remembers every call; tests hand out store links and raise the conversion
// notifications themselves.
#include <engine/services/AttributionService.h>
#include <engine/services/CallRecorder.h>

#include <vector>

namespace engine {

class RecordingAttributionService : public AttributionService, public CallRecorder {
 public:
  void SetDebug(bool on) override;
  void Init(std::string_view devKey, std::string_view appId, bool wantConversionData) override;
  void SetCustomerUserId(std::string_view id) override;
  void Start() override;
  void SendEvent(std::string_view name, const Params& values) override;
  void RecordCrossPromoteImpression(std::string_view promotedAppId, std::string_view campaign, const Params& params) override;
  void AttributeAndGenerateStoreLink(std::string_view promotedAppId, std::string_view campaign, const Params& params,
                                     LinkReceiver onLink) override;
  void DebugLog(std::string_view tag, std::string_view message) override;

  /// Answers the oldest waiting store-link request; false when none waits.
  bool DeliverStoreLink(const std::string& link);

 private:
  std::vector<LinkReceiver> _linkReceivers;
};

}  // namespace engine
