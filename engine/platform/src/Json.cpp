#include <engine/platform/Json.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>

namespace engine {

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error) {
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  } catch (...) {
    if (error) *error = "unknown JSON parse failure";
  }
  return std::nullopt;
}

std::string DumpCompact(const nlohmann::ordered_json& value) {
  return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

double FloatForJson(float value) {
  if (!std::isfinite(value)) return value;
  // to_chars/from_chars are the only conversions guaranteed free of the C locale.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  double out = value;
  std::from_chars(buf, r.ptr, out);
  return out;
}

std::string FormatShortest(float value) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  return std::string(buf, r.ptr);
}

std::string FormatInvariant(double value, int maxDecimals) {
  if (maxDecimals < 0) maxDecimals = 0;
  char buf[512];
  auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, maxDecimals);
  if (r.ec != std::errc{}) r = std::to_chars(buf, buf + sizeof buf, value);  // huge values: fall back
  std::string s(buf, r.ptr);
  if (s.find('.') != std::string::npos && s.find('e') == std::string::npos) {
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
  }
  if (s == "-0") s = "0";  // a rounded-away negative is not worth a sign
  return s;
}

}  // namespace engine
