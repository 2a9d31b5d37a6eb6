// Feeds arbitrary text to the settings reader as the settings file. Whatever the file
// holds, every dotted key of a file it reads must be found, each typed getter must
// cope with every value, and no secret may appear in the log.
#include "FuzzKit.h"

#include <engine/services/Settings.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The keys a file gives (nested objects as dotted keys), walked without recursion and
// only so deep: the reader is under test here, this list is only the expectation.
std::vector<std::string> DottedKeys(const nlohmann::json& root) {
  std::vector<std::string> out;
  struct Node {
    const nlohmann::json* json;
    std::string prefix;
    int depth;
  };
  std::vector<Node> todo{{&root, "", 0}};
  while (!todo.empty()) {
    Node n = std::move(todo.back());
    todo.pop_back();
    for (auto it = n.json->begin(); it != n.json->end(); ++it) {
      std::string key = n.prefix.empty() ? it.key() : n.prefix + "." + it.key();
      if (it->is_object()) {
        if (n.depth < 32) todo.push_back({&*it, key, n.depth + 1});
      } else {
        out.push_back(key);
      }
    }
  }
  return out;
}

// The reader's own wording: a secret that is a piece of it cannot be told apart in the log.
bool PartOfTheReadersWording(const std::string& secret) {
  static const char* const kWording[] = {
      "Setting ", " is not a yes/no value; using the default", " is not a number; using the default",
      "Settings file ", " is refused (", "); its values are ignored", " is not a JSON object; its values are ignored"};
  for (const char* text : kWording)
    if (std::string_view(text).find(secret) != std::string_view::npos) return true;
  return false;
}

bool Leaks(const fuzzkit::LogTap& log, const std::string& secret, const std::string& key) {
  // Too short to hide anything (the reader leaves these alone too).
  if (secret.size() < 4 || key.find(secret) != std::string::npos || PartOfTheReadersWording(secret)) return false;
  for (const std::string& line : log.lines())
    if (line.find(secret) != std::string::npos) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const std::string file = fuzzkit::WriteScratch("settings.json", text);
  fuzzkit::LogTap log;
  engine::Settings settings = engine::Settings::Load(file, fuzzkit::Scratch());
  fuzzkit::Check(log.errors() == 0, "a settings file never logs an error");

  // A file it refuses (broken, or beyond the reader's limits) is reported and ignored.
  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  const bool refused = log.warnings() > 0;
  fuzzkit::Check(refused || (!root.is_discarded() && root.is_object()), "a broken file is reported");
  if (root.is_discarded() || !root.is_object()) return 0;
  for (const std::string& key : DottedKeys(root)) {
    std::optional<std::string> got = settings.Get(key);
    fuzzkit::Check(refused || got.has_value(), "every key of a file read is found");
    if (!got) continue;
    settings.GetBool(key, false);
    settings.GetNumber(key, 0.0);
    if (engine::Settings::IsSecretKey(key)) fuzzkit::Check(!Leaks(log, *got, key), "no secret reaches the log");
  }
  return 0;
}
