/*
 * Checks how numbers and records become JSON text and how text is read back. Floats pass through
 * FloatForJson into an ordered_json value and leave through DumpCompact; ParseJson returns an
 * empty result and an error text when it refuses its input. CheckJsonLimits bounds size and
 * nesting ahead of parsing, and ReadJsonFile applies the size cap while reading.
 */
#include <engine/platform/Json.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <bit>
#include <clocale>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>

#include <unistd.h>

using namespace engine;
using nlohmann::ordered_json;

TEST(Json, FloatsAreWrittenAsTheirShortestText) {
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {1.0f, "1.0"},  // stays a float when read back
      {-0.0f, "-0.0"},
      {100.5f, "100.5"},
      {123456.789f, "123456.79"},
      {16777216.0f, "16777216.0"},
      {1e10f, "1e+10"},
      {1e-45f, "1e-45"},
      {3.4028235e38f, "3.4028235e+38"},
      {-1.1872045e20f, "-1.1872045e+20"},  // the library's own printer gives 17 digits here
  };
  for (auto& c : cases) EXPECT_EQ(DumpCompact(ordered_json(FloatForJson(c.value))), c.text) << c.text;
  // JSON has no way to write NaN, so it becomes null instead of text that no parser would accept.
  EXPECT_EQ(DumpCompact(ordered_json(FloatForJson(std::numeric_limits<float>::quiet_NaN()))), "null");
}

TEST(Json, EveryFloatReadsBackBitForBit) {
  // The fixed seed gives the same bit patterns on every run, so a failure can be repeated.
  std::mt19937 rng(7);
  for (int i = 0; i < 200000; ++i) {
    // Taking 32 random bits as a float reaches subnormals, both signs and the whole exponent
    // range, which a uniform range of values would hardly touch.
    float f = std::bit_cast<float>(static_cast<uint32_t>(rng()));
    if (!std::isfinite(f)) continue;
    std::string text = DumpCompact(ordered_json(FloatForJson(f)));
    auto back = ParseJson(text);
    ASSERT_TRUE(back) << text;
    // Compared as bits, because == would let -0.0 pass for 0.0.
    ASSERT_EQ(std::bit_cast<uint32_t>(back->get<float>()), std::bit_cast<uint32_t>(f)) << text;
    ASSERT_LE(text.size(), FormatShortest(f).size() + 2) << text;  // at most a ".0" more
  }
}

TEST(Json, NumbersIgnoreTheProcessLocale) {
  // Debian images often lack other locales; the C library still honours what it has.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied at once, since a later setlocale call may overwrite the string that the pointer refers
  // to.
  std::string saved = previous ? previous : "C";
  // Both locales write a decimal comma, so code that leaned on the C library's formatting would
  // give 2,5 here. The second is tried only if the first is not installed.
  bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
  EXPECT_EQ(DumpCompact(ordered_json(FloatForJson(2.5f))), "2.5");
  EXPECT_EQ(ParseJson("2.5")->get<double>(), 2.5);
  EXPECT_EQ(FormatInvariant(2.5, 2), "2.5");
  // The locale belongs to the process, so it is put back for the tests that follow.
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!switched) GTEST_LOG_(INFO) << "no comma-decimal locale installed; checked under the C locale only";
}

TEST(Json, FormatInvariantRoundsAndDropsTrailingZeros) {
  struct Case {
    double value;
    int decimals;
    const char* text;
  } cases[] = {
      {2.50, 2, "2.5"}, {3.0, 2, "3"},     {-0.0001, 2, "0"},  {1.005, 3, "1.005"},
      {0.125, 2, "0.12"},  // ties go to even, as the exact binary value says
      {1234567.891, 1, "1234567.9"}, {-7.25, 0, "-7"},     {0.5, -1, "0"},
  };
  // -0.0001 at two decimals rounds to zero and loses its sign too, giving 0 and not -0. A negative
  // number of decimals is accepted, as 0.5 at -1 shows.
  for (auto& c : cases) EXPECT_EQ(FormatInvariant(c.value, c.decimals), c.text) << c.value;
}

TEST(Json, RecordsKeepMemberOrderAndStayOnOneLine) {
  ordered_json record;
  record["_number"] = 14;
  record["_index"] = 1;
  record["_ids"] = {"a", "b"};
  record["_scale"] = FloatForJson(0.1f);
  // A plain nlohmann::json sorts its keys and would put _ids first; ordered_json keeps the order
  // of insertion.
  EXPECT_EQ(DumpCompact(record), R"({"_number":14,"_index":1,"_ids":["a","b"],"_scale":0.1})");

  auto parsed = ParseJson(R"({"_z":1,"_a":{"_y":2,"_b":3}})");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(DumpCompact(*parsed), R"({"_z":1,"_a":{"_y":2,"_b":3}})");

  // Bytes that are not UTF-8 must not throw out of a save.
  EXPECT_EQ(DumpCompact(ordered_json("bad \xff byte")), "\"bad \xEF\xBF\xBD byte\"");
}

TEST(Json, BadTextGivesAnErrorWithItsPositionAndNeverThrows) {
  for (std::string_view text : {"", "{", "{\"a\":1,}", "{} trailing", "[1, 2", "nul", "\"unterminated", "{\"a\" 1}"}) {
    std::string error;
    EXPECT_FALSE(ParseJson(text, &error)) << text;
    EXPECT_TRUE(error.starts_with("byte ")) << text << ": " << error;
  }
  EXPECT_FALSE(ParseJson(std::string(100000, '[')));
  // 500 levels stay under the default limit of 512, so deep but balanced text still parses.
  EXPECT_TRUE(ParseJson(std::string(500, '[') + std::string(500, ']')));
}

TEST(JsonLimits, DepthCountsOnlyBracketsOutsideStringsAndSizeIsCheckedFirst) {
  struct Case {
    std::string text;
    JsonLimits limits;
    std::string refusal;  // empty: accepted
  };
  const Case cases[] = {
      {"3", {.maxDepth = 0}, ""},
      {"{\"a\":[1]}", {.maxDepth = 2}, ""},
      {"{\"a\":[1]}", {.maxDepth = 1}, "byte 5: nested deeper than 1 levels"},
      {"[[1],[2],[[3]]]", {.maxDepth = 3}, ""},  // siblings do not add up
      {"[\"[[[{{{\"]", {.maxDepth = 1}, ""},
      {"[\"\\\"[[\"]", {.maxDepth = 1}, ""},     // an escaped quote does not end the string
      {"[\"\\\\\",[1]]", {.maxDepth = 1}, "byte 6: nested deeper than 1 levels"},  // an escaped backslash does
      {"]]]][", {.maxDepth = 1}, ""},            // unbalanced text is the parser's to refuse
      {std::string(10, ' '), {.maxBytes = 10}, ""},
      {std::string(11, ' '), {.maxBytes = 10}, "11 bytes, more than the 10 accepted"},
  };
  // Offsets count from zero: in {"a":[1]} the inner bracket is byte 5, and it opens level 2 where
  // only 1 is allowed. The size message carries no offset, since it concerns the text as a whole.
  for (const Case& c : cases) EXPECT_EQ(CheckJsonLimits(c.text, c.limits), c.refusal) << c.text.substr(0, 40);
}

TEST(JsonLimits, ParseJsonRefusesDeepTextBeforeBuildingItAndReadsOnlyTheCapOfAFile) {
  std::string error;
  EXPECT_FALSE(ParseJson(std::string(100000, '[') + std::string(100000, ']'), &error));
  // The first 512 brackets, bytes 0 to 511, fill the allowed depth; the one at byte 512 would open
  // level 513.
  EXPECT_EQ(error, "byte 512: nested deeper than 512 levels");
  EXPECT_FALSE(ParseJson("[[1]]", &error, {.maxDepth = 1}));

  // The process id keeps test runs going on at the same time from sharing the file.
  auto file = std::filesystem::temp_directory_path() / ("glorm-json-limits-" + std::to_string(::getpid()));
  std::ofstream(file, std::ios::binary) << std::string(100000, 'x');
  std::string text;
  ASSERT_TRUE(ReadJsonFile(file.string(), {.maxBytes = 1000}, text));
  EXPECT_EQ(text.size(), 1001u) << "one byte past the cap, so the check can say it is too long";
  ASSERT_TRUE(ReadJsonFile(file.string(), {}, text));
  EXPECT_EQ(text.size(), 100000u);
  std::filesystem::remove(file);
  // A file that is gone is reported through the return value.
  EXPECT_FALSE(ReadJsonFile(file.string(), {}, text));
}
