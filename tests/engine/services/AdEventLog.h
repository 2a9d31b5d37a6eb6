/*
 * Turns the notifications of a mediation service into one flat list of strings, so a test can
 * compare the order of events across the three formats. The constructor does all the subscribing,
 * the handlers append to one shared vector, and Take empties it between steps.
 */
#pragma once
// Listens to every notification of an ad mediation service and writes what fired, in order,
// as short words ("Rewarded.loaded", "Interstitial.loadFailed NoFill").
#include <engine/services/AdMediation.h>

#include <string>
#include <vector>

namespace engine::test {

class AdEventLog {
 public:
  // The handlers hold this pointer, so the log has to stay in place and outlive any notification
  // the service still raises.
  explicit AdEventLog(AdMediation& ads) {
    ads.sdkInitialized.Subscribe([this] { events.push_back("sdkInitialized"); });
    for (AdFormat f : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::Rewarded}) {
      // Captured by value below, since p ends with its loop turn and the handlers run later.
      std::string p = std::string(AdFormatName(f)) + ".";
      AdNotifications& n = ads.notifications(f);
      n.loaded.Subscribe([this, p](const AdInfo&) { events.push_back(p + "loaded"); });
      n.loadFailed.Subscribe([this, p](const std::string&, const AdError& e) {
        events.push_back(p + "loadFailed " + AdErrorCodeName(e.code));
      });
      n.displayed.Subscribe([this, p](const AdInfo& i) { events.push_back(p + "displayed " + i.placement); });
      n.displayFailed.Subscribe([this, p](const AdInfo&, const AdError& e) {
        events.push_back(p + "displayFailed " + AdErrorCodeName(e.code));
      });
      n.hidden.Subscribe([this, p](const AdInfo&) { events.push_back(p + "hidden"); });
      n.clicked.Subscribe([this, p](const AdInfo&) { events.push_back(p + "clicked"); });
      n.revenuePaid.Subscribe([this, p](const AdInfo&) { events.push_back(p + "revenuePaid"); });
      n.rewardReceived.Subscribe([this, p](const AdInfo&, const AdReward& r) {
        events.push_back(p + "rewardReceived " + r.label + " " + std::to_string(r.amount));
      });
    }
  }
  /// The events since the last call.
  std::vector<std::string> Take() {
    // A moved-from vector has unspecified content; the clear makes sure the next call starts
    // empty.
    auto out = std::move(events);
    events.clear();
    return out;
  }

  std::vector<std::string> events;
};

}  // namespace engine::test
