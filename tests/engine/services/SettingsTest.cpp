/*
 * Pins down how Settings finds a value, what it does with bad input and how it hides secrets. A
 * lookup tries values set in memory, then environment variables, then the JSON file, whose nested
 * objects are flattened to dotted keys. A file that is broken, too deep or too large is ignored as
 * a whole with a logged reason, and the other sources go on working.
 */
#include "ServiceTestKit.h"

#include <engine/platform/Application.h>
#include <engine/services/Settings.h>

#include <gtest/gtest.h>

#include <cstdlib>

namespace engine {
namespace {

// Sets a variable for one scope and then unsets it, without restoring an earlier value. Only the
// name's pointer is kept, so the name must outlive the object; setenv copies the value.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : _name(name) { ::setenv(name, value, 1); }
  ~ScopedEnv() { ::unsetenv(_name); }

 private:
  const char* _name;
};

TEST(SettingsTest, MemoryBeatsEnvironmentBeatsFile) {
  test::ScratchFolder folder;
  // Both spellings must work: nesting gives "ads.test.fill", while "storage.bucket" is a single
  // key with a dot in it.
  test::WriteFile(folder / "settings.json",
                  R"({"ads": {"sdkKey": "from-file", "test": {"fill": false, "fillDelay": 0.5}}, "storage.bucket": "b"})");
  // The variable name is the prefix plus the key in capitals with the dot turned into an
  // underscore: ads.sdkKey becomes GLORM_ADS_SDKKEY.
  ScopedEnv env("GLORM_ADS_SDKKEY", "from-env");
  Settings s = Settings::Load((folder / "settings.json").string(), folder.str());

  EXPECT_EQ(s.Get("ads.sdkKey"), "from-env");
  EXPECT_EQ(s.Get("storage.bucket"), "b");
  // The fallbacks here and below differ from the file's values, so a failed lookup cannot pass
  // unnoticed.
  EXPECT_FALSE(s.GetBool("ads.test.fill", true));
  EXPECT_DOUBLE_EQ(s.GetNumber("ads.test.fillDelay", 9), 0.5);
  EXPECT_EQ(s.Get("nothing"), std::nullopt);
  EXPECT_EQ(s.dataFolder(), folder.str());
  s.Set("ads.sdkKey", "from-memory");
  EXPECT_EQ(s.Get("ads.sdkKey"), "from-memory");
}

TEST(SettingsTest, AFilePastTheLimitsIsIgnoredWithAReasonAndTheEnvironmentStillCounts) {
  struct Case {
    const char* name;
    std::string text;
    const char* why;
  };
  // Nested objects become dotted keys, so a deep file once cost 1.35 GB and then the stack.
  std::string deep;
  // Five characters per level, then "1" and the closing braces, make 600,001 bytes. That has to
  // stay under the size cap, or the case would be refused for size and not for depth.
  for (int i = 0; i < 100000; ++i) deep += "{\"a\":";
  deep += "1" + std::string(100000, '}');
  const Case cases[] = {
      {"nested 100,000 deep", deep, "nested deeper than"},
      {"larger than the cap", R"({"ads": {"sdkKey": ")" + std::string(2 << 20, 'k') + "\"}}", "more than the"},
  };
  ScopedEnv env("GLORM_ADS_SDKKEY", "from-env");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test::ScratchFolder folder;
    test::WriteFile(folder / "settings.json", c.text);
    test::LogCapture log;
    Settings s = Settings::Load((folder / "settings.json").string(), folder.str());
    EXPECT_EQ(s.Get("a"), std::nullopt);
    EXPECT_EQ(s.Get("ads.sdkKey"), "from-env");
    EXPECT_TRUE(log.Contains(c.why)) << log.all().substr(0, 300);
  }
}

TEST(SettingsTest, DefaultsToTheDataFolderUnlessTheEnvironmentNamesAFile) {
  test::ScratchFolder data;
  test::ScratchFolder elsewhere;
  test::WriteFile(data / "settings.json", R"({"where": "data folder"})");
  test::WriteFile(elsewhere / "mine.json", R"({"where": "named file"})");
  Application::SetPersistentDataPath(data.str());
  EXPECT_EQ(Settings::LoadDefault().Get("where"), "data folder");
  {
    ScopedEnv env("GLORM_SETTINGS", (elsewhere / "mine.json").c_str());
    Settings s = Settings::LoadDefault();
    EXPECT_EQ(s.Get("where"), "named file");
    // Naming another settings file does not move the data folder.
    EXPECT_EQ(s.dataFolder(), data.str());
  }
  // The path is set for the whole process and must not go on naming a folder that is deleted when
  // the test ends.
  Application::SetPersistentDataPath("");
}

TEST(SettingsTest, UnreadableValuesFallBack) {
  test::LogCapture log;
  Settings s;
  s.Set("flag", "maybe");
  s.Set("number", "12abc");
  s.Set("empty", "");
  EXPECT_TRUE(s.GetBool("flag", true));
  // The whole text has to be a number: "12abc" gives the fallback 3, not 12.
  EXPECT_DOUBLE_EQ(s.GetNumber("number", 3), 3);
  EXPECT_EQ(s.GetString("empty", "fallback"), "fallback");
  // One message each for "maybe" and "12abc"; an empty value counts as not set and is passed over
  // silently.
  EXPECT_EQ(log.lines().size(), 2u);
}

TEST(SettingsTest, ABrokenFileIsIgnoredWithoutQuotingIt) {
  test::ScratchFolder folder;
  test::WriteFile(folder / "settings.json", R"({"attribution": {"devKey": "s3cr3t-dev-key" )");
  test::LogCapture log;
  Settings s = Settings::Load((folder / "settings.json").string(), folder.str());
  EXPECT_EQ(s.Get("attribution.devKey"), std::nullopt);
  // Requires a message to exist first, so that the check for the secret below has something to
  // search.
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_FALSE(log.Contains("s3cr3t"));
}

TEST(SettingsTest, SecretsAreKnownByTheirKeyAndScrubbedFromText) {
  // The first element fixes the type as a pair of const char* and bool, which the bare braces then
  // convert to. Dotted keys and environment names are both recognised.
  for (auto [key, secret] : {std::pair{"ads.sdkKey", true}, {"telemetry.secretKey", true}, {"storage.token", true},
                             {"GLORM_PRODUCT_APIKEY", true}, {"storage.bucket", false}, {"attribution.appId", false}}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(Settings::IsSecretKey(key), secret);
  }
  ScopedEnv env("GLORM_PRODUCT_APIKEY", "0123456789abcdef0123456789abcdef");
  // No file is named, so the product key is known from the environment alone and still has to be
  // scrubbed.
  Settings s = Settings::Load("", ".");
  s.Set("ads.sdkKey", "sdk-key-value");
  s.Set("attribution.appId", "com.example.app");
  std::string text = "url?k=sdk-key-value&api=0123456789abcdef0123456789abcdef&app=com.example.app";
  EXPECT_EQ(s.RedactSecrets(text), "url?k=[redacted]&api=[redacted]&app=com.example.app");
  EXPECT_EQ(Settings::Redact("anything"), "[redacted]");
}

}  // namespace
}  // namespace engine
