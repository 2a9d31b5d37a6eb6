#include <game/autoplay/RunRecording.h>

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace game {
namespace {

using json = nlohmann::ordered_json;

constexpr int Version = 1;
constexpr const char* KindNames[] = {"press", "move", "release", "next-level"};

std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

}  // namespace

bool RunRecording::Save(const std::string& file, std::string* error) const {
  json doc = json::object();
  doc["version"] = Version;
  doc["seed"] = seed;
  // Doubles print with enough digits to read back as the very same floats.
  doc["dt"] = static_cast<double>(dt);
  doc["startScene"] = startScene;
  doc["levels"] = levels;
  json list = json::array();
  for (const Step& s : actions)
    list.push_back({s.frame, KindNames[static_cast<int>(s.action.kind)], s.action.finger,
                    static_cast<double>(s.action.position.x), static_cast<double>(s.action.position.y)});
  doc["actions"] = std::move(list);
  json h = json::array();
  for (uint64_t v : hashes) h.push_back(Hex(v));
  doc["hashes"] = std::move(h);

  const std::string temp = file + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << doc.dump() << "\n";
    if (!out) return Fail(error, "cannot write " + temp);
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) return Fail(error, "cannot write " + file + ": " + ec.message());
  return true;
}

bool RunRecording::Load(const std::string& file, RunRecording& out, std::string* error) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Fail(error, file + ": cannot read");
  std::stringstream ss;
  ss << in.rdbuf();
  json doc = json::parse(ss.str(), nullptr, false);
  const std::string bad = file + ": not a run recording";
  if (!doc.is_object() || doc.value("version", 0) != Version) return Fail(error, bad + " (version " + std::to_string(Version) + ")");
  try {
    RunRecording r;
    r.seed = doc.at("seed").get<uint64_t>();
    r.dt = static_cast<float>(doc.at("dt").get<double>());
    r.startScene = doc.at("startScene").get<std::string>();
    r.levels = doc.at("levels").get<int>();
    if (!(r.dt > 0)) return Fail(error, bad + ": dt must be positive");
    for (const json& a : doc.at("actions")) {
      if (!a.is_array() || a.size() != 5) return Fail(error, bad + ": an action is [frame, kind, finger, x, y]");
      Step s;
      s.frame = a[0].get<int>();
      const std::string kind = a[1].get<std::string>();
      int k = 0;
      while (k < 4 && kind != KindNames[k]) ++k;
      if (k == 4) return Fail(error, bad + ": unknown action '" + kind + "'");
      s.action.kind = static_cast<TouchAction::Kind>(k);
      s.action.finger = a[2].get<int>();
      s.action.position = {static_cast<float>(a[3].get<double>()), static_cast<float>(a[4].get<double>())};
      if (!r.actions.empty() && s.frame < r.actions.back().frame) return Fail(error, bad + ": actions out of frame order");
      r.actions.push_back(s);
    }
    for (const json& h : doc.at("hashes")) r.hashes.push_back(std::stoull(h.get<std::string>(), nullptr, 16));
    out = std::move(r);
  } catch (const std::exception& e) {
    return Fail(error, bad + ": " + e.what());
  }
  return true;
}

}  // namespace game
