/*
 * Covers the module configuration in both directions. The reader turns text into an ordered map of
 * records, or returns nothing and logs the reasons. SeparateList is the splitting step, tested by
 * itself because its rules about braces and quotes decide where entries end. The writer produces a
 * fixed layout, and a round trip ties it to the reader. A LogRecorder has to exist before a parse
 * for its messages to be caught.
 */
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "LogRecorder.h"

using namespace NerrinPlugin::Launcher;
using launcher_test::LogRecorder;
using ::testing::ElementsAre;

namespace {

// Builds the expected record without the parser, so a parsing mistake cannot show up on both sides
// of a comparison.
ModuleData Record(std::string version, std::vector<std::pair<std::string, std::string>> requirements = {}) {
  RequirementMap map;
  for (auto& [k, v] : requirements) map.Set(k, v);
  return ModuleData(std::move(version), std::move(map));
}

// Returns the keys in iteration order, because the place of a module in the file is part of what
// is tested.
std::vector<std::string> Keys(const ModuleConfig& config) {
  std::vector<std::string> keys;
  for (const auto& e : config) keys.push_back(e.first);
  return keys;
}

// One valid entry without the outer braces, so that a case can put it in front of a broken
// remainder.
constexpr const char* Ads = R"("ads": {"version": "1.2.0", "requirements": {}})";

}  // namespace

TEST(ModuleConfigReader, ReadsModulesInFileOrderWithTheirRequirements) {
  LogRecorder log;
  // The odd spacing is deliberate: blanks around a requirement's colon and inside empty
  // requirement braces are accepted. A blank before the colon of a record field is not, as the
  // rejection table shows.
  auto config = ModuleVersions::ParseModuleConfig(R"(
    {
      "xpromo": { "version": "2.0", "requirements": { "ads" : "1.2.0" , "analytics-firebase": "3" } },
      "ads": {"version": "1.2.0", "requirements": {}},
      "ads-applovin": {"version": "10.11.12", "requirements": {  }}
    }
  )");
  ASSERT_TRUE(config);
  EXPECT_THAT(Keys(*config), ElementsAre("xpromo", "ads", "ads-applovin"));
  EXPECT_EQ(*config->Find("xpromo"), Record("2.0", {{"ads", "1.2.0"}, {"analytics-firebase", "3"}}));
  EXPECT_EQ(*config->Find("ads-applovin"), Record("10.11.12"));
  EXPECT_TRUE(log.lines.empty());
}

// The second "a" brings version 3 but stays ahead of "b", where the first one stood.
TEST(ModuleConfigReader, ARepeatedKeyReplacesTheRecordButKeepsItsPlace) {
  LogRecorder log;
  auto config = ModuleVersions::ParseModuleConfig(
      R"({"a": {"version": "1", "requirements": {}}, "b": {"version": "2", "requirements": {}},)"
      R"( "a": {"version": "3", "requirements": {}}})");
  ASSERT_TRUE(config);
  EXPECT_THAT(Keys(*config), ElementsAre("a", "b"));
  EXPECT_EQ(config->Find("a")->Version, "3");
}

TEST(ModuleConfigReader, AnUnknownFieldIsWarnedAboutAndIgnored) {
  LogRecorder log;
  // Field names are case-sensitive, so "Version" does not overwrite the 1.0. The braces of "extra"
  // are skipped as one value, and their content gives no warning of its own.
  auto config = ModuleVersions::ParseModuleConfig(
      R"({"ads": {"version": "1.0", "Version": "9", "extra": {"x": 1}, "requirements": {}}})");
  ASSERT_TRUE(config);
  EXPECT_EQ(*config->Find("ads"), Record("1.0"));
  EXPECT_THAT(log.Warnings(), ElementsAre("Unknown key: Version", "Unknown key: extra"));
  EXPECT_TRUE(log.Errors().empty());
}

// Every bad input rejects the whole configuration, and the platform log says why with
// exactly these texts (the logging pipeline and the tools match them).
TEST(ModuleConfigReader, RejectsBadInputAsAWholeWithTheExactReasons) {
  const std::string fail = "Module data parsing failed for key ";
  // The errors are listed in the order they are logged. A fault in the outer text or in a module
  // key gives one line. A fault inside a record gives its own reason first and then the line with
  // the module key, so version "1.a" gives two. A record that merely lacks a field gives only the
  // line with the key.
  struct Case {
    const char* name;
    std::string text;
    std::vector<std::string> errors;
  } cases[] = {
      {"no braces", R"("ads": {"version": "1", "requirements": {}})",
       {"Parse error: no curly brackets found encasing the JSON"}},
      {"empty text", "   ", {"Parse error: no curly brackets found encasing the JSON"}},
      {"empty object", "{ }", {"Incorrect entrance: more or fewer than one colon separator found"}},
      {"trailing comma", std::string("{") + Ads + ",}",
       {"Incorrect entrance: more or fewer than one colon separator found"}},
      {"bad entry after a good one", std::string("{") + Ads + R"(, "xpromo" {"version": "1"}})",
       {"Incorrect entrance: more or fewer than one colon separator found"}},
      {"two top-level colons", R"({"ads": "x": {"version": "1", "requirements": {}}})",
       {"Incorrect entrance: more or fewer than one colon separator found"}},
      {"unquoted module key", R"({ads: {"version": "1", "requirements": {}}})",
       {"Incorrect key: no double quotes found"}},
      {"lone quote as key", R"({": {"version": "1", "requirements": {}}})",
       {"Incorrect key: no double quotes found"}},
      // Braces in keys would shift entry boundaries when the map is written back.
      {"module key with a brace", R"({"}{": {"version": "1", "requirements": {}}})",
       {"Incorrect key: curly brackets found in }{"}},
      {"requirement key with a brace", R"({"ads": {"version": "1", "requirements": {"x{": "1"}}})",
       {"Incorrect requirement key: curly brackets found in x{", fail + "ads"}},
      {"record not in braces", R"({"ads": "1.0"})",
       {"No curly brackets found at the start or end of raw input", fail + "ads"}},
      {"record without requirements", R"({"ads": {"version": "1.0"}})", {fail + "ads"}},
      {"record without version", R"({"ads": {"requirements": {}}})", {fail + "ads"}},
      {"empty record", R"({"ads": {}})",
       {"Incorrect entrance: more or fewer than one colon separator found", fail + "ads"}},
      {"blank before a field's colon", R"({"ads": {"version" : "1", "requirements": {}}})",
       {"Incorrect key: no double quotes found", fail + "ads"}},
      {"field colon count", R"({"ads": {"version": "1": "2", "requirements": {}}})",
       {"Incorrect entrance: more or fewer than one colon separator found", fail + "ads"}},
      {"version unquoted", R"({"ads": {"version": 1.0, "requirements": {}}})",
       {"Incorrect version format: no double quotes found", fail + "ads"}},
      {"version a lone quote", R"({"ads": {"version": ", "requirements": {}}})",
       {"Incorrect version format: no double quotes found", fail + "ads"}},
      {"version not numeric", R"({"ads": {"version": "1.a", "requirements": {}}})",
       {"Incorrect version format: integer parsing failed", fail + "ads"}},
      {"version negative", R"({"ads": {"version": "1.-2", "requirements": {}}})",
       {"Incorrect version format: integer parsing failed", fail + "ads"}},
      {"version empty", R"({"ads": {"version": "", "requirements": {}}})",
       {"Incorrect version format: integer parsing failed", fail + "ads"}},
      {"version empty component", R"({"ads": {"version": "1..2", "requirements": {}}})",
       {"Incorrect version format: integer parsing failed", fail + "ads"}},
      {"requirements not in braces", R"({"ads": {"version": "1", "requirements": "x"}})",
       {"Incorrect requirements value: no double quotes found", fail + "ads"}},
      {"requirement with two colons", R"({"ads": {"version": "1", "requirements": {"a": "1": "2"}}})",
       {"Incorrect requirement entrance: more than one colon separator found", fail + "ads"}},
      {"requirement without colon", R"({"ads": {"version": "1", "requirements": {"a"}}})",
       {"Incorrect requirement entrance: no colon separator found", fail + "ads"}},
      {"requirements trailing comma", R"({"ads": {"version": "1", "requirements": {"a": "1",}}})",
       {"Incorrect requirement entrance: no colon separator found", fail + "ads"}},
      {"requirement key unquoted", R"({"ads": {"version": "1", "requirements": {a: "1"}}})",
       {"Incorrect requirement key: no double quotes found", fail + "ads"}},
      {"requirement version unquoted", R"({"ads": {"version": "1", "requirements": {"a": 1}}})",
       {"Incorrect requirement version: no double quotes found", fail + "ads"}},
      {"requirement version not numeric", R"({"ads": {"version": "1", "requirements": {"a": "x.1"}}})",
       {"Incorrect version format: integer parsing failed", fail + "ads"}},
      {"keys are case-sensitive", R"({"ads": {"VERSION": "1", "requirements": {}}})", {fail + "ads"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new recorder for each case keeps the errors of one input out of the next comparison.
    LogRecorder log;
    // There is no partial result: even when a good entry comes before the bad one, nothing is
    // returned.
    EXPECT_FALSE(ModuleVersions::ParseModuleConfig(c.text));
    EXPECT_EQ(log.Errors(), c.errors);
  }
}

TEST(ModuleConfigReader, SeparateListSplitsOnlyOutsideBracesAndIgnoresQuotes) {
  // Separators count only outside braces: "a:{b:c},d" split at colons gives "a" and "{b:c},d".
  // Empty input gives one empty piece rather than none, and a separator at the end adds an empty
  // piece. Quotes protect nothing, so a comma inside a quoted text still splits it. An opening
  // brace that is never closed keeps the rest together.
  struct Case {
    std::string input;
    char separator;
    std::vector<std::string> pieces;
  } cases[] = {
      {"", ',', {""}},
      {"a,b,", ',', {"a", "b", ""}},
      {"a:{b:c},d", ':', {"a", "{b:c},d"}},
      {"{a,{b,c}},d", ',', {"{a,{b,c}}", "d"}},
      {"\"a,b\",c", ',', {"\"a", "b\"", "c"}},
      {"}a,b", ',', {"}a", "b"}},  // depth below zero still splits
      {"{a,b", ',', {"{a,b"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.input);
    EXPECT_EQ(ModuleData::SeparateList(c.input, c.separator), c.pieces);
  }
}

TEST(ModuleConfigWriter, LaysTheConfigurationOutWithTabsAndLineFeeds) {
  ModuleConfig config;
  config.Set("ads", Record("1.2.0"));
  config.Set("xpromo", Record("2.0", {{"ads", "1.2.0"}, {"inApp", "1"}}));
  // The whole text is compared, so indentation counts. Empty requirements still take an opening
  // and a closing line, the last entry of each block has no comma, and no line feed follows the
  // final brace.
  EXPECT_EQ(ModuleVersions::ModuleConfigToString(config),
            "{\n"
            "\t\"ads\": {\n"
            "\t\t\"version\": \"1.2.0\",\n"
            "\t\t\"requirements\": {\n"
            "\t\t}\n"
            "\t},\n"
            "\t\"xpromo\": {\n"
            "\t\t\"version\": \"2.0\",\n"
            "\t\t\"requirements\": {\n"
            "\t\t\t\"ads\": \"1.2.0\",\n"
            "\t\t\t\"inApp\": \"1\"\n"
            "\t\t}\n"
            "\t}\n"
            "}");
}

// The writer must stay within what the reader accepts. A blank written before a field's colon, for
// instance, would make the reader reject the whole text.
TEST(ModuleConfigWriter, WhatIsWrittenReadsBackTheSame) {
  ModuleConfig config;
  config.Set("analytics-gameanalytics", Record("7.3.21", {{"analytics", "1.0"}}));
  config.Set("ads", Record("0.0.1"));
  config.Set("ads-applovin", Record("11.4.3", {{"ads", "1.0.0"}, {"analytics-appsflyer", "6.5"}}));
  LogRecorder log;
  auto back = ModuleVersions::ParseModuleConfig(ModuleVersions::ModuleConfigToString(config));
  ASSERT_TRUE(back);
  // Compares the complete maps, so versions and requirements must survive as well as the keys.
  EXPECT_EQ(*back, config);
  // Reading back must also be silent, as an unknown field would give only a warning and still
  // return a configuration.
  EXPECT_TRUE(log.lines.empty());
}

TEST(ModuleConfigWriter, AnIncompleteRecordIsWrittenWithEmptyFieldsInsteadOfFailing) {
  // A default record has neither version nor requirements. Its text starts with a bare brace
  // because the writer puts it after the module key, while the inner lines carry the tabs of their
  // final depth. The reader would reject this output, since an empty version fails as a number.
  ModuleData blank;
  EXPECT_EQ(blank.ToString(), "{\n\t\t\"version\": \"\",\n\t\t\"requirements\": {\n\t\t}\n\t}");
}
