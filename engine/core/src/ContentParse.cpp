#include "ContentParse.h"

#include <engine/core/Serialization.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <vector>

namespace engine::detail {
namespace {

constexpr double kBeyondDouble = std::numeric_limits<double>::max();
// Written with 17 digits so that it reads back as exactly the largest double.
constexpr std::string_view kBeyondText = "1.7976931348623157e308";

struct Replacement {
  size_t at;      // byte of the number in the original text
  size_t length;  // its length there
  bool negative;
};

bool IsNumberChar(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '+' || c == '-';
}

// Decimal exponent of the leading digit of a number token: 2 for "123", -3 for "0.00123e0".
long long Magnitude(std::string_view token) {
  size_t i = (!token.empty() && token[0] == '-') ? 1 : 0;
  long long leading = 0;
  bool seen = false;
  long long intDigits = 0;
  for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
    if (seen || token[i] != '0') seen = true, ++intDigits;
  if (seen) {
    leading = intDigits - 1;
  } else if (i < token.size() && token[i] == '.') {
    long long zeros = 0;
    for (++i; i < token.size() && token[i] == '0'; ++i) ++zeros;
    leading = -(zeros + 1);
  }
  while (i < token.size() && token[i] != 'e' && token[i] != 'E') ++i;
  long long exponent = 0;
  if (i < token.size()) {
    ++i;
    bool negative = i < token.size() && token[i] == '-';
    if (i < token.size() && (token[i] == '-' || token[i] == '+')) ++i;
    for (; i < token.size() && token[i] >= '0' && token[i] <= '9'; ++i)
      exponent = std::min(exponent * 10 + (token[i] - '0'), 1'000'000'000LL);
    if (negative) exponent = -exponent;
  }
  return leading + exponent;
}

// Only a number with an exponent or more than 300 digits can pass the largest double.
bool Overflows(std::string_view token) {
  bool exponent = token.find_first_of("eE") != std::string_view::npos;
  if (!exponent && token.size() <= 300) return false;
  double value = 0;
  auto [end, ec] = std::from_chars(token.data(), token.data() + token.size(), value);
  (void)end;
  // Out of range is also said of numbers too close to zero: those are simply 0.
  return ec == std::errc::result_out_of_range && Magnitude(token) > 0;
}

// One pass over the raw text: size, nesting depth and string length are refused before a
// document exists, and numbers beyond a double are found (the parser would throw on them
// without saying where they are).
bool Scan(std::string_view text, std::string_view file, std::vector<Replacement>& beyond, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = std::string(file) + ": " + why;
    return false;
  };
  if (text.size() > ContentLimits::kFileBytes)
    return fail("the file has " + std::to_string(text.size()) + " bytes, more than the limit of " +
                std::to_string(ContentLimits::kFileBytes));
  int depth = 0;
  for (size_t i = 0; i < text.size();) {
    char c = text[i];
    if (c == '"') {
      size_t start = i++;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      if (std::min(i, text.size()) - start - 1 > ContentLimits::kStringBytes)
        return fail("the string at byte " + std::to_string(start) + " is longer than the limit of " +
                    std::to_string(ContentLimits::kStringBytes) + " bytes");
      ++i;
      continue;
    }
    if (c == '[' || c == '{') {
      if (++depth > ContentLimits::kJsonDepth)
        return fail("JSON nests deeper than the limit of " + std::to_string(ContentLimits::kJsonDepth) +
                    " levels (at byte " + std::to_string(i) + ")");
    } else if (c == ']' || c == '}') {
      --depth;
    } else if (c == '-' || (c >= '0' && c <= '9')) {
      size_t start = i;
      while (i < text.size() && IsNumberChar(text[i])) ++i;
      std::string_view token = text.substr(start, i - start);
      if (Overflows(token)) beyond.push_back({start, token.size(), c == '-'});
      continue;
    }
    ++i;
  }
  return true;
}

}  // namespace

bool IsBeyondDouble(double value) { return std::fabs(value) >= kBeyondDouble; }

bool ParseContent(std::string_view text, std::string_view fileName, nlohmann::ordered_json& out, std::string* error) {
  std::vector<Replacement> beyond;
  if (!Scan(text, fileName, beyond, error)) return false;
  std::string patched;
  std::string_view parsed = text;
  if (!beyond.empty()) {
    patched.reserve(text.size() + beyond.size() * (kBeyondText.size() + 1));
    size_t from = 0;
    for (const Replacement& r : beyond) {
      patched.append(text.substr(from, r.at - from));
      if (r.negative) patched += '-';
      patched.append(kBeyondText);
      from = r.at + r.length;
    }
    patched.append(text.substr(from));
    parsed = patched;
  }
  // A byte of the patched text, as a byte of the file.
  auto original = [&](size_t byte) {
    long long shift = 0;
    for (const Replacement& r : beyond) {
      if (static_cast<long long>(r.at) + shift >= static_cast<long long>(byte)) break;
      shift += static_cast<long long>(kBeyondText.size() + (r.negative ? 1 : 0)) - static_cast<long long>(r.length);
    }
    return static_cast<long long>(byte) - shift;
  };
  try {
    out = nlohmann::ordered_json::parse(parsed.begin(), parsed.end());
    return true;
  } catch (const nlohmann::ordered_json::parse_error& e) {
    if (error) *error = std::string(fileName) + ": malformed JSON at byte " + std::to_string(original(e.byte));
  } catch (const std::exception& e) {
    // Nothing else is expected from the parser; whatever it is stays a load error.
    if (error) *error = std::string(fileName) + ": " + e.what();
  }
  return false;
}

}  // namespace engine::detail
