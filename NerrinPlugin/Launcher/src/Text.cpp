/*
 * Cuts and checks text for the configuration reader, the assembler and the version comparator.
 * Results are views into the input, so the caller must keep the underlying text alive while using
 * them.
 */
#include "Text.h"

namespace NerrinPlugin::Launcher::Text {
namespace {

// Compares characters directly because std::isspace depends on the locale and is undefined for
// negative char values.
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
  return s;
}

// An empty quoted string gives a present but empty view, which is distinct from nullopt.
std::optional<std::string_view> Unquote(std::string_view s) {
  if (s.size() < 2 || s.front() != '"' || s.back() != '"') return std::nullopt;
  return s.substr(1, s.size() - 2);
}

// Looks at the two ends only, so "{a}{b}" passes as well.
bool InBraces(std::string_view s) { return s.size() >= 2 && s.front() == '{' && s.back() == '}'; }

bool HasBrace(std::string_view s) { return s.find_first_of("{}") != std::string_view::npos; }

std::vector<std::string_view> Split(std::string_view s, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    if (s[i] == separator) {
      pieces.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  // The remainder is added even when empty, so there is always at least one piece and callers may
  // read the first unchecked. "a-" gives "a" and "".
  pieces.push_back(s.substr(start));
  return pieces;
}

std::vector<std::string_view> SplitOutsideBraces(std::string_view s, char separator) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  long depth = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char c = s[i];
    // Counted before the test, so a brace used as the separator splits by its new depth.
    if (c == '{') ++depth;
    if (c == '}') --depth;
    // A surplus closing brace takes the depth below zero, which still counts as outside.
    if (c == separator && depth <= 0) {
      pieces.push_back(s.substr(start, i - start));
      start = i + 1;
    }
  }
  pieces.push_back(s.substr(start));
  return pieces;
}

bool IsDottedNumber(std::string_view version) {
  for (std::string_view part : Split(version, '.')) {
    if (part.empty()) return false;
    for (char c : part)
      if (!IsDigit(c)) return false;
  }
  return true;
}

}  // namespace NerrinPlugin::Launcher::Text
