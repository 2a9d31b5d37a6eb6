/*
 * Compares pairs of versions from a table, each in both directions, so that swapping the arguments
 * has to flip the sign. A result of 0 does not always mean the same version: it is also the answer
 * when a component is not a number.
 */
#include <NerrinPlugin/Launcher/VersionComparator.h>
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using NerrinPlugin::Launcher::VersionComparator;

TEST(VersionComparator, OrdersVersionsComponentByComponent) {
  struct Case {
    // Absent and empty differ: an absent version sorts below "0.0.0", while an empty one compares
    // equal to "1".
    std::optional<std::string_view> x, y;
    // Sign of x against y. For "1.10" and "1.9" the first components tie and 10 > 9 gives 1, where
    // text order would give -1.
    int expected;
  } cases[] = {
      {"1.2.0", "1.2.0", 0},
      {"1.10", "1.9", 1},            // numbers, not text
      {"2.0", "10.0", -1},
      {"1.0", "1.0.0", -1},          // more components is greater
      {"1.0.0", "1.0", 1},
      {"0.0.1", "0.0.0", 1},
      {"0", "0.0.0", -1},            // so a bare "0" module is not available
      {"01.2", "1.2", 0},
      {"1.a", "2.0", 0},             // not a number: equal
      {"2.0", "1.", 0},
      {"", "1", 0},
      {std::nullopt, std::nullopt, 0},
      {std::nullopt, "0.0.0", -1},
      {"0.0.0", std::nullopt, 1},
      {"1.-1", "1.0", -1},
      {"1.99999999999", "1.4294967296", 1},  // past 32 bits still orders by value
      {"1.4294967296", "1.99999999999", -1},
      {"3.0.0000000000000000000001", "3.0.1", 0},
  };
  VersionComparator comparator;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.x.value_or("<absent>")) + " vs " + std::string(c.y.value_or("<absent>")));
    EXPECT_EQ(comparator.Compare(c.x, c.y), c.expected);
    EXPECT_EQ(comparator.Compare(c.y, c.x), -c.expected);
  }
}
