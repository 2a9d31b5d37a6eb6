#include <engine/platform/Json.h>

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <exception>
#include <system_error>

namespace engine {

std::optional<nlohmann::ordered_json> ParseJson(std::string_view text, std::string* error, const JsonLimits& limits) {
  if (std::string refused = CheckJsonLimits(text, limits); !refused.empty()) {
    if (error) *error = std::move(refused);
    return std::nullopt;
  }
  try {
    return nlohmann::ordered_json::parse(text.begin(), text.end());
  } catch (const nlohmann::ordered_json::parse_error& e) {
    if (error) *error = "byte " + std::to_string(e.byte) + ": " + e.what();
  } catch (const std::exception& e) {
    if (error) *error = e.what();
  } catch (...) {
    if (error) *error = "unknown JSON parse failure";
  }
  return std::nullopt;
}

namespace {

using Json = nlohmann::ordered_json;

std::string DumpScalar(const Json& v) { return v.dump(-1, ' ', false, Json::error_handler_t::replace); }

// The library's own double printer (Grisu2) is not always shortest: a float stored
// through FloatForJson could still come out with 17 digits. to_chars is exact.
void AppendFloat(std::string& out, double v) {
  if (!std::isfinite(v)) {
    out += "null";  // JSON has no NaN or infinity; the library writes null too
    return;
  }
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  std::string_view text(buf, static_cast<size_t>(r.ptr - buf));
  out += text;
  // Keep it a float when read back, as the library would write it.
  if (text.find_first_of(".e") == std::string_view::npos) out += ".0";
}

void Append(std::string& out, const Json& v) {
  switch (v.type()) {
    case Json::value_t::object: {
      out += '{';
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        if (!first) out += ',';
        first = false;
        out += DumpScalar(Json(it.key()));
        out += ':';
        Append(out, it.value());
      }
      out += '}';
      break;
    }
    case Json::value_t::array: {
      out += '[';
      for (size_t i = 0; i < v.size(); ++i) {
        if (i) out += ',';
        Append(out, v[i]);
      }
      out += ']';
      break;
    }
    case Json::value_t::number_float:
      AppendFloat(out, v.get<double>());
      break;
    default:
      out += DumpScalar(v);
  }
}

}  // namespace

std::string DumpCompact(const nlohmann::ordered_json& value) {
  std::string out;
  Append(out, value);
  return out;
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
