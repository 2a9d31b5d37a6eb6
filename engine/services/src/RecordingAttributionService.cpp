/*
 * Notes attribution calls as text records, with event parameters kept beside the text arguments.
 * The one call with an answer, AttributeAndGenerateStoreLink, also queues its receiver.
 * DeliverStoreLink later answers those receivers one at a time, oldest first.
 */
#include <engine/services/RecordingAttributionService.h>

namespace engine {

void RecordingAttributionService::SetDebug(bool on) { Record("SetDebug", {on ? "true" : "false"}); }
void RecordingAttributionService::Init(std::string_view devKey, std::string_view appId, bool wantConversionData) {
  Record("Init", {std::string(devKey), std::string(appId), wantConversionData ? "true" : "false"});
}
void RecordingAttributionService::SetCustomerUserId(std::string_view id) { Record("SetCustomerUserId", {std::string(id)}); }
void RecordingAttributionService::Start() { Record("Start"); }
void RecordingAttributionService::SendEvent(std::string_view name, const Params& values) {
  Record("SendEvent", {std::string(name)}, values);
}
void RecordingAttributionService::RecordCrossPromoteImpression(std::string_view promotedAppId, std::string_view campaign,
                                                               const Params& params) {
  Record("RecordCrossPromoteImpression", {std::string(promotedAppId), std::string(campaign)}, params);
}
void RecordingAttributionService::AttributeAndGenerateStoreLink(std::string_view promotedAppId, std::string_view campaign,
                                                                const Params& params, LinkReceiver onLink) {
  Record("AttributeAndGenerateStoreLink", {std::string(promotedAppId), std::string(campaign)}, params);
  // A null receiver is queued too, so the queue stays in step with the recorded requests: each
  // DeliverStoreLink call answers exactly one of them.
  _linkReceivers.push_back(std::move(onLink));
}
void RecordingAttributionService::DebugLog(std::string_view tag, std::string_view message) {
  Record("DebugLog", {std::string(tag), std::string(message)});
}

bool RecordingAttributionService::DeliverStoreLink(const std::string& link) {
  if (_linkReceivers.empty()) return false;
  // The receiver leaves the queue before it runs, so it may ask for another link or deliver the
  // next one without being called twice itself.
  LinkReceiver receiver = std::move(_linkReceivers.front());
  _linkReceivers.erase(_linkReceivers.begin());
  if (receiver) receiver(link);
  return true;
}

}  // namespace engine
