/*
 * Compares versions by parsing each into a list of numbers and walking the two lists together. The
 * first unequal component decides, and otherwise the longer list wins. The numbers are views into
 * the strings passed to Compare, so nothing parsed may be kept after the call.
 */
#include <NerrinPlugin/Launcher/VersionComparator.h>

#include <algorithm>
#include <vector>

#include "Text.h"

namespace NerrinPlugin::Launcher {
namespace {

// A component held as sign and significant digits, so that versions written with
// components past any fixed integer width still order by value instead of failing.
struct Number {
  bool negative = false;
  std::string_view digits;  // no leading zeros; empty means zero
};

// Accepts surrounding blanks and one sign: " +007 " becomes the digits "7". A sign alone, or an
// empty component as in "1..2", is not a number.
std::optional<Number> ParseNumber(std::string_view s) {
  s = Text::Trim(s);
  Number n;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    n.negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  for (char c : s)
    if (c < '0' || c > '9') return std::nullopt;
  while (!s.empty() && s.front() == '0') s.remove_prefix(1);
  n.digits = s;
  if (n.digits.empty()) n.negative = false;  // -0 is 0
  return n;
}

// Needs digits without leading zeros. Then more digits means a larger value, so "10" beats "9",
// and at equal length text order is numeric order.
int CompareMagnitude(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return a.size() > b.size() ? 1 : -1;
  int c = a.compare(b);
  return c > 0 ? 1 : (c < 0 ? -1 : 0);
}

int CompareNumbers(const Number& a, const Number& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  int magnitude = CompareMagnitude(a.digits, b.digits);
  // Among negatives the larger magnitude is the smaller value: -3 against -2 gives 1, turned into
  // -1.
  return a.negative ? -magnitude : magnitude;
}

std::optional<std::vector<Number>> ParseVersion(std::string_view version) {
  std::vector<Number> numbers;
  for (std::string_view part : Text::Split(version, '.')) {
    std::optional<Number> n = ParseNumber(part);
    if (!n) return std::nullopt;
    numbers.push_back(*n);
  }
  return numbers;
}

}  // namespace

int VersionComparator::Compare(std::optional<std::string_view> x, std::optional<std::string_view> y) const {
  if (!x && !y) return 0;
  if (!x) return -1;
  if (!y) return 1;
  std::optional<std::vector<Number>> a = ParseVersion(*x);
  std::optional<std::vector<Number>> b = ParseVersion(*y);
  if (!a || !b) return 0;
  const std::size_t common = std::min(a->size(), b->size());
  // For "1.10" and "1.9" the first components tie, then 10 against 9 returns 1.
  for (std::size_t i = 0; i < common; ++i) {
    int c = CompareNumbers((*a)[i], (*b)[i]);
    if (c != 0) return c;
  }
  if (a->size() == b->size()) return 0;
  return a->size() > b->size() ? 1 : -1;
}

}  // namespace NerrinPlugin::Launcher
