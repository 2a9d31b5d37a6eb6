/*
 * Writes game telemetry calls down as a call name and a list of text arguments. Enums become their
 * telemetry names and numbers become text, so a record can be compared as plain strings. Optional
 * values that are absent are left out of the list instead of being recorded as blanks.
 */
#include <engine/services/RecordingGameTelemetry.h>

#include <charconv>

namespace engine {

namespace {
std::string Text(std::string_view s) { return std::string(s); }
// Formats at float precision, so 0.1f gives "0.1"; widening to double first would give
// 0.10000000149011612. The text "0" stands in if the conversion fails.
std::string FloatText(float f) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, f);
  return ec == std::errc() ? std::string(buf, end) : "0";
}
}  // namespace

void RecordingGameTelemetry::SetCustomUserId(std::string_view id) { Record("SetCustomUserId", {Text(id)}); }
void RecordingGameTelemetry::Initialize() { Record("Initialize"); }

void RecordingGameTelemetry::AddBusinessEvent(std::string_view currency, int amount, std::string_view itemType,
                                              std::string_view itemId, std::string_view cartType) {
  Record("AddBusinessEvent", {Text(currency), std::to_string(amount), Text(itemType), Text(itemId), Text(cartType)});
}

void RecordingGameTelemetry::AddAdEvent(TelemetryAdAction action, TelemetryAdType type, std::string_view sdkName,
                                        std::string_view placement) {
  Record("AddAdEvent", {TelemetryName(action), TelemetryName(type), Text(sdkName), Text(placement)});
}

void RecordingGameTelemetry::AddResourceEvent(TelemetryResourceFlow flow, std::string_view currency, float amount,
                                              std::string_view itemType, std::string_view itemId) {
  Record("AddResourceEvent", {TelemetryName(flow), Text(currency), FloatText(amount), Text(itemType), Text(itemId)});
}

void RecordingGameTelemetry::AddProgressionEvent(TelemetryProgressionStatus status, std::string_view progression01,
                                                 std::string_view progression02, std::string_view progression03,
                                                 std::optional<int> score) {
  // The list holds two to five entries, because empty levels and a missing score are skipped. A
  // start status with "w1", an empty second level, "l3" and a score of 50 gives the status name,
  // "w1", "l3", "50".
  std::vector<std::string> args{TelemetryName(status), Text(progression01)};
  if (!progression02.empty()) args.push_back(Text(progression02));
  if (!progression03.empty()) args.push_back(Text(progression03));
  // Tests whether a score is present, not its value, so a score of 0 is still recorded.
  if (score) args.push_back(std::to_string(*score));
  Record("AddProgressionEvent", std::move(args));
}

void RecordingGameTelemetry::AddErrorEvent(TelemetryErrorSeverity severity, std::string_view message) {
  Record("AddErrorEvent", {TelemetryName(severity), Text(message)});
}

void RecordingGameTelemetry::AddDesignEvent(std::string_view eventId, std::optional<double> value) {
  std::vector<std::string> args{Text(eventId)};
  // ParamToString takes the double here, so 2.5 is recorded as "2.5" and a present 0 as "0".
  if (value) args.push_back(ParamToString(*value));
  Record("AddDesignEvent", std::move(args));
}

}  // namespace engine
