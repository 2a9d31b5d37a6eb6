/*
 * Checks that ValidUtf8 replaces malformed bytes with U+FFFD and leaves sound text alone, and that
 * IsValidUtf8 agrees with it.
 */
#include <engine/platform/Utf8.h>

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr const char* Mark = "\xEF\xBF\xBD";

TEST(Utf8Test, WellFormedTextPassesAndEachMaximalBadSubpartBecomesOneMark) {
  struct Case {
    const char* name;
    std::string in, out;
  };
  const std::string m = Mark;
  // E2 82 is the start of a possible character, so cut short it gives one mark. E0 80 80 gives
  // three, since 80 may not follow E0 and each byte fails alone.
  const std::vector<Case> cases = {
      {"ascii", "plain text", "plain text"},
      {"two three four bytes", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
      {"lone continuation", "a\x80" "b", "a" + m + "b"},
      {"invalid lead bytes", "\xC0\xC1\xF5\xFF", m + m + m + m},
      {"overlong three-byte", "\xE0\x80\x80", m + m + m},
      {"surrogate", "\xED\xA0\x80", m + m + m},
      {"past U+10FFFF", "\xF4\x90\x80\x80", m + m + m + m},
      {"truncated at the end", "ok\xE2\x82", "ok" + m},
      {"truncated before ascii", "\xF0\x9F\x98x", m + "x"},
      {"embedded zero kept", std::string("a\0b", 3), std::string("a\0b", 3)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ValidUtf8(c.in), c.out) << c.name;
    EXPECT_EQ(IsValidUtf8(c.in), c.in == c.out) << c.name;
    // Repaired text must itself be valid, so a second repair changes nothing.
    EXPECT_TRUE(IsValidUtf8(ValidUtf8(c.in))) << c.name;
  }
}

}  // namespace
}  // namespace engine
