// Feeds arbitrary text to the remote configuration as its answer. The values must be
// there as the text had them (strings as they are, anything else as its JSON), and an
// answer it refuses (with a warning) must leave the configuration ready on its fallbacks.
#include "FuzzKit.h"

#include <engine/services/FileRemoteConfig.h>
#include <engine/services/Settings.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  fuzzkit::WriteScratch(std::string(engine::FileRemoteConfig::FileName), text);
  fuzzkit::LogTap log;
  engine::FileRemoteConfig config(engine::Settings(fuzzkit::Scratch()), nullptr);
  config.Update(0.016);
  fuzzkit::Check(config.isReady(), "ready on the first update without an endpoint");
  fuzzkit::Check(log.errors() == 0, "an answer never logs an error");

  // A refused answer (broken, or beyond the reader's limits) is a warning and gives no values.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  const bool refused = log.warnings() > 0;
  fuzzkit::Check(refused || (!root.is_discarded() && root.is_object()), "a broken answer is reported");
  if (root.is_discarded() || !root.is_object()) return 0;
  for (auto it = root.begin(); it != root.end(); ++it) {
    const std::string got = config.GetValue(it.key(), "\x01");
    if (refused) {
      fuzzkit::Check(got == "\x01", "a refused answer gives no values");
    } else if (it->is_string()) {
      fuzzkit::Check(got == it->get<std::string>(), "a text value is kept as it is");
    } else {
      nlohmann::json back = nlohmann::json::parse(got, nullptr, false);
      fuzzkit::Check(!back.is_discarded(), "any other value is kept as JSON");
    }
  }
  return 0;
}
