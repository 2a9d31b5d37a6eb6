/*
 * Maps the telemetry enums to the fixed names written into the records. The switches have no
 * default case, so a compiler can warn when a new enumerator is left out. A value outside the
 * listed ones, such as a bad cast, falls through to "Undefined". The results are string literals:
 * callers never free them and may keep the pointer.
 */
#include <engine/services/GameTelemetry.h>

namespace engine {

const char* TelemetryName(TelemetryAdAction v) {
  switch (v) {
    case TelemetryAdAction::Clicked: return "Clicked";
    case TelemetryAdAction::Show: return "Show";
    case TelemetryAdAction::FailedShow: return "FailedShow";
    case TelemetryAdAction::RewardReceived: return "RewardReceived";
  }
  return "Undefined";
}
const char* TelemetryName(TelemetryAdType v) {
  switch (v) {
    case TelemetryAdType::RewardedVideo: return "RewardedVideo";
    case TelemetryAdType::Interstitial: return "Interstitial";
    case TelemetryAdType::Banner: return "Banner";
  }
  return "Undefined";
}
const char* TelemetryName(TelemetryResourceFlow v) {
  // This enum has an Undefined member of its own, so here the name can also stand for a value
  // passed on purpose.
  switch (v) {
    case TelemetryResourceFlow::Undefined: return "Undefined";
    case TelemetryResourceFlow::Source: return "Source";
    case TelemetryResourceFlow::Sink: return "Sink";
  }
  return "Undefined";
}
const char* TelemetryName(TelemetryProgressionStatus v) {
  switch (v) {
    case TelemetryProgressionStatus::Start: return "Start";
    case TelemetryProgressionStatus::Complete: return "Complete";
    case TelemetryProgressionStatus::Fail: return "Fail";
  }
  return "Undefined";
}
const char* TelemetryName(TelemetryErrorSeverity v) {
  switch (v) {
    case TelemetryErrorSeverity::Debug: return "Debug";
    case TelemetryErrorSeverity::Info: return "Info";
    case TelemetryErrorSeverity::Warning: return "Warning";
    case TelemetryErrorSeverity::Error: return "Error";
    case TelemetryErrorSeverity::Critical: return "Critical";
  }
  return "Undefined";
}

}  // namespace engine
