// Feeds arbitrary text to the settings reader as the settings file. Whatever the file
// holds, every dotted key of a readable file must be found, each typed getter must
// cope with every value, and no secret may appear in the log.
#include "FuzzKit.h"

#include <engine/services/Settings.h>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The keys a file gives (nested objects as dotted keys), walked without recursion and
// only so deep: the reader is under test here, this list is only the expectation.
std::vector<std::pair<std::string, std::string>> DottedKeys(const nlohmann::json& root) {
  std::vector<std::pair<std::string, std::string>> out;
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
        out.emplace_back(key, it->is_string() ? it->get<std::string>() : it->dump());
      }
    }
  }
  return out;
}

bool Leaks(const fuzzkit::LogTap& log, const std::string& secret, const std::string& key) {
  // Too short to hide anything (the reader leaves these alone too).
  if (secret.size() < 4 || key.find(secret) != std::string::npos) return false;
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

  nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return 0;
  for (const auto& [key, value] : DottedKeys(root)) {
    std::optional<std::string> got = settings.Get(key);
    fuzzkit::Check(got.has_value(), "every key of the file is found");
    settings.GetBool(key, false);
    settings.GetNumber(key, 0.0);
    if (engine::Settings::IsSecretKey(key)) fuzzkit::Check(!Leaks(log, *got, key), "no secret reaches the log");
  }
  return 0;
}
