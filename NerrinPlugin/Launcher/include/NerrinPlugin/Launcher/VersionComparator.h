#pragma once
// Orders dotted version strings component by component ("1.10" > "1.9").
#include <optional>
#include <string_view>

namespace NerrinPlugin::Launcher {

class VersionComparator {
 public:
  /// Negative, zero or positive as x is less than, equal to or greater than y.
  /// An absent version is less than any present one; with equal leading components
  /// the longer version is greater ("1.0" < "1.0.0"). If a component of either is
  /// not an integer the two compare equal. Components of any length compare by value.
  int Compare(std::optional<std::string_view> x, std::optional<std::string_view> y) const;
};

}  // namespace NerrinPlugin::Launcher
