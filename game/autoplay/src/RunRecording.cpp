/*
 * Writes a recorded run to JSON and reads it back: seed, time step, start scene, level count,
 * touch actions by frame and state hashes. Save builds the document in memory, writes it beside
 * the target and renames it into place. Load checks the version first, then fills a local
 * recording through range-checking readers; these throw, and Load turns the exception into a false
 * result with a message. The caller's recording is assigned after all checks have passed, so a
 * failed load leaves it as it was.
 */
#include <game/autoplay/RunRecording.h>

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <limits>
#include <sstream>
#include <stdexcept>

namespace game {
namespace {

using json = nlohmann::ordered_json;

// Load accepts this exact number and no other, so raising it makes existing recordings unreadable.
constexpr int Version = 1;
// Indexed by TouchAction::Kind: Save casts the kind to an index and Load casts the matching index
// back, so the order must follow the enum and KindCount the array's length.
constexpr const char* KindNames[] = {"press", "move", "release"};
constexpr int KindCount = 3;

// Pads with zeros to 16 digits, so 255 becomes 00000000000000ff; the 17th byte of the buffer holds
// the terminator.
std::string Hex(uint64_t v) {
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
  return buf;
}

// Returns false so that callers can report and leave in one statement; a null error drops the
// message.
bool Fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

// Recordings come from files anyone can edit: every number is checked against the range
// of the field it lands in (a cast of an out-of-range double is undefined, and a float
// that overflows to infinity would be written as null and never load again).
[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error(what); }

int ReadInt(const json& j, const std::string& what, int lowest) {
  if (!j.is_number_integer()) Bad(what + " must be an integer");
  // The parser stores non-negative integers as unsigned, so `lowest` is tested only for negative
  // ones; this works because callers pass 0 or less.
  if (j.is_number_unsigned()) {
    if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int>::max())) Bad(what + " is out of range");
    return static_cast<int>(j.get<uint64_t>());
  }
  const long long v = j.get<long long>();
  if (v < lowest || v > std::numeric_limits<int>::max()) Bad(what + " is out of range");
  return static_cast<int>(v);
}

float ReadFloat(const json& j, const std::string& what) {
  if (!j.is_number()) Bad(what + " must be a number");
  const double v = j.get<double>();
  // Written as a negated <= so that NaN, which fails every comparison, is refused too.
  if (!(std::fabs(v) <= std::numeric_limits<float>::max())) Bad(what + " is out of range");
  return static_cast<float>(v);
}

uint64_t ReadHash(const json& j) {
  // As written: 16 hex digits (fewer are accepted, nothing else is).
  if (!j.is_string()) Bad("a hash must be a string of hex digits");
  const std::string& text = j.get_ref<const std::string&>();
  uint64_t v = 0;
  // from_chars stops at the first character that is no hex digit, so comparing `end` with the end
  // of the text is what refuses "12g".
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), v, 16);
  if (text.empty() || text.size() > 16 || ec != std::errc() || end != text.data() + text.size())
    Bad("hash '" + text + "' is not 1 to 16 hex digits");
  return v;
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

  // Beside the target, so the rename stays within one directory, and a failed write leaves an
  // earlier recording untouched.
  const std::string temp = file + ".tmp";
  {
    // The inner block closes the stream before the rename; some platforms refuse to rename an open
    // file.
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
  // With exceptions off, a syntax error gives a discarded value, which is no object and so fails
  // the version check below.
  json doc = json::parse(ss.str(), nullptr, false);
  const std::string bad = file + ": not a run recording";
  const auto version = doc.is_object() ? doc.find("version") : doc.end();
  if (!doc.is_object() || version == doc.end() || !version->is_number_integer() || version->get<long long>() != Version)
    return Fail(error, bad + " (version " + std::to_string(Version) + ")");
  try {
    RunRecording r;
    const json& seed = doc.at("seed");
    // Negative numbers parse as signed and those above 2^64-1 as floating point, so this one test
    // refuses both.
    if (!seed.is_number_unsigned()) Bad("seed must be a whole number from 0 to 2^64-1");
    r.seed = seed.get<uint64_t>();
    r.dt = ReadFloat(doc.at("dt"), "dt");
    r.startScene = doc.at("startScene").get<std::string>();
    r.levels = ReadInt(doc.at("levels"), "levels", 0);
    if (!(r.dt > 0)) return Fail(error, bad + ": dt must be positive");
    if (!doc.at("actions").is_array() || !doc.at("hashes").is_array()) Bad("actions and hashes must be lists");
    for (const json& a : doc.at("actions")) {
      if (!a.is_array() || a.size() != 5) return Fail(error, bad + ": an action is [frame, kind, finger, x, y]");
      Step s;
      s.frame = ReadInt(a[0], "an action's frame", 0);
      // get throws when the kind is no string, as at() does for a missing key; the catch below
      // reports either.
      const std::string kind = a[1].get<std::string>();
      int k = 0;
      while (k < KindCount && kind != KindNames[k]) ++k;
      if (k == KindCount) return Fail(error, bad + ": unknown action '" + kind + "'");
      s.action.kind = static_cast<TouchAction::Kind>(k);
      s.action.finger = ReadInt(a[2], "an action's finger", std::numeric_limits<int>::min());
      s.action.position = {ReadFloat(a[3], "an action's x"), ReadFloat(a[4], "an action's y")};
      // Equal frames are allowed, since several actions may share one: frames 3, 3, 7 load, but 3,
      // 2 do not.
      if (!r.actions.empty() && s.frame < r.actions.back().frame) return Fail(error, bad + ": actions out of frame order");
      r.actions.push_back(s);
    }
    for (const json& h : doc.at("hashes")) r.hashes.push_back(ReadHash(h));
    out = std::move(r);
  } catch (const std::exception& e) {
    return Fail(error, bad + ": " + e.what());
  }
  return true;
}

}  // namespace game
