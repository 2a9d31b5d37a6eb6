/*
 * Builds the JSON records, outboxes and small text conversions that the service backends share.
 */
#include "ServiceRecords.h"

#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>

namespace engine::services_detail {

Json NewRecord(std::string_view type) {
  Json j;
  j["type"] = type;
  j["time"] = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  return j;
}

Json ToJson(const ParamValue& value) {
  // The generic lambda keeps the held type, so numbers and booleans stay JSON numbers and booleans
  // instead of becoming strings.
  return std::visit([](const auto& v) { return Json(v); }, value);
}

Json ToJson(const Params& params) {
  Json j = Json::object();
  for (const auto& [key, value] : params) j[key] = ToJson(value);
  return j;
}

std::unique_ptr<Outbox> MakeOutbox(const Settings& settings, HttpClient* http, const std::string& service) {
  OutboxOptions options;
  options.endpoint = settings.GetString(service + ".endpoint");
  options.stampEventIds = true;  // the collector drops a batch it receives twice
  return std::make_unique<Outbox>(settings.dataFolder() + "/outbox", service, http, std::move(options));
}

double FloatAsWritten(float value) {
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
  // The plain widening is the fallback if the text conversion fails.
  double d = value;
  if (ec == std::errc()) std::from_chars(buf, end, d);
  return d;
}

std::vector<HttpHeader> BearerHeader(std::string_view secret) {
  // An empty secret gives no header at all, not a "Bearer" header with nothing after it.
  if (secret.empty()) return {};
  return {{"Authorization", "Bearer " + std::string(secret)}};
}

std::string PercentEncode(std::string_view text) {
  std::string out;
  // Reading bytes as unsigned keeps isalnum within its valid range and gives two hex digits for
  // each byte: a space becomes %20 and the UTF-8 bytes of é become %C3%A9.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      char buf[4];
      std::snprintf(buf, sizeof buf, "%%%02X", c);
      out += buf;
    }
  }
  return out;
}

}  // namespace engine::services_detail
