/*
 * Writes promotion records as compact JSON, reads a projects list back, and makes GUIDs and time
 * conversions for them. Writing goes through the ToJson overloads, which nest from list to project
 * to creative. Reading runs the other way through one Reader, whose error text is shared by the
 * nested calls: the first problem stays in it, stops the array loops and makes ReadProjectsList
 * return nothing instead of a partial list.
 */
#include <NerrinPlugin/XPromo/XPromoRecords.h>

#include <engine/platform/Json.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <random>

namespace NerrinPlugin::XPromo {
namespace {

using Json = nlohmann::ordered_json;

// 100 ns ticks from 1601-01-01 to 1970-01-01.
constexpr int64_t UnixEpochAsFileTime = 116444736000000000LL;
constexpr int64_t TicksPerSecond = 10000000LL;

// The Json alias is the ordered variant, so keys are kept in the order written here rather than
// sorted.
Json ToJson(const Creative& c) {
  return Json{{"creativeId", c.creativeId}, {"uri", c.uri},     {"ipm", c.ipm},
              {"pathToVideo", c.pathToVideo}, {"isResources", c.isResources}, {"isDeleted", c.isDeleted},
              {"priority", c.priority}};
}

Json ToJson(const Project& p) {
  // Starting from an explicit array makes a project without creatives write [], where a default
  // Json value would write null.
  Json creatives = Json::array();
  for (const Creative& c : p.creatives) creatives.push_back(ToJson(c));
  return Json{{"projectId", p.projectId}, {"projectName", p.projectName}, {"creatives", std::move(creatives)},
              {"appId", p.appId},         {"isDeleted", p.isDeleted}};
}

Json ToJson(const ProjectsList& l) {
  Json projects = Json::array();
  for (const Project& p : l.projects) projects.push_back(ToJson(p));
  return Json{{"nextRequestDatetime", l.nextRequestDatetime}, {"projects", std::move(projects)}};
}

// Reading: each helper takes a member when it is there and says what is wrong when its type is.
struct Reader {
  // Empty means that nothing has gone wrong so far; the array loops and ReadProjectsList test it
  // for that.
  std::string error;

  // Keeps the first message and ignores later ones, so the report names the original problem. It
  // returns false in every case, which lets Object use it as the right side of its ||.
  bool Fail(std::string_view where, std::string_view what) {
    if (error.empty()) error = std::string(where) + " is not " + std::string(what);
    return false;
  }
  bool Object(const Json& j, std::string_view where) { return j.is_object() || Fail(where, "an object"); }

  // A missing or null member leaves out as it was, so the record's own default stands and no error
  // is set. A wrong type also leaves out alone but records the path, as in "projects[0].appId is
  // not a string". Flag and Number treat absent members the same way.
  void Text(const Json& o, const char* key, std::string& out, std::string_view where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_string()) {
      Fail(std::string(where) + "." + key, "a string");
      return;
    }
    out = it->get<std::string>();
  }
  void Flag(const Json& o, const char* key, bool& out, std::string_view where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    if (!it->is_boolean()) {
      Fail(std::string(where) + "." + key, "true or false");
      return;
    }
    out = it->get<bool>();
  }
  template <class Int>
  void Number(const Json& o, const char* key, Int& out, std::string_view where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return;
    const auto lo = static_cast<double>(std::numeric_limits<Int>::min());
    const auto hi = static_cast<double>(std::numeric_limits<Int>::max());
    // Numbers written with a fraction or exponent, such as 3.0, are not integers to the JSON
    // library and fall through to Fail. For a 32-bit signed Int, 3000000000 gets past this test
    // but exceeds 2147483647, so it fails too instead of being cut down by the cast.
    if (it->is_number_integer()) {
      // The library stores non-negative integers as unsigned and negative ones as signed. Reading
      // each by its stored kind keeps a large unsigned value from turning negative before the
      // range test.
      const auto v = it->is_number_unsigned() ? static_cast<double>(it->get<uint64_t>())
                                              : static_cast<double>(it->get<int64_t>());
      if (v >= lo && v <= hi) {
        out = it->is_number_unsigned() ? static_cast<Int>(it->get<uint64_t>()) : static_cast<Int>(it->get<int64_t>());
        return;
      }
    }
    Fail(std::string(where) + "." + key, "an integer in range");
  }
  // Null stands for both an absent member and one of the wrong type; only the latter sets error.
  // The returned pointer refers into o, so it must not outlive the parsed document.
  const Json* Array(const Json& o, const char* key, std::string_view where) {
    auto it = o.find(key);
    if (it == o.end() || it->is_null()) return nullptr;
    if (!it->is_array()) {
      Fail(std::string(where) + "." + key, "an array");
      return nullptr;
    }
    return &*it;
  }

  // The where argument is the path so far, for example "projects[0].creatives[2]", and each helper
  // appends its key to it. Keys not asked for here are ignored.
  Creative ReadCreative(const Json& j, const std::string& where) {
    Creative c;
    if (!Object(j, where)) return c;
    Text(j, "creativeId", c.creativeId, where);
    Text(j, "uri", c.uri, where);
    Number(j, "ipm", c.ipm, where);
    Text(j, "pathToVideo", c.pathToVideo, where);
    Flag(j, "isResources", c.isResources, where);
    Flag(j, "isDeleted", c.isDeleted, where);
    Number(j, "priority", c.priority, where);
    return c;
  }

  Project ReadProject(const Json& j, const std::string& where) {
    Project p;
    if (!Object(j, where)) return p;
    Text(j, "projectId", p.projectId, where);
    Text(j, "projectName", p.projectName, where);
    // The loop stops at the first bad creative. The members after it are still read, but their
    // complaints cannot replace the first one, and the project is thrown away in the end.
    if (const Json* creatives = Array(j, "creatives", where))
      for (size_t i = 0; i < creatives->size() && error.empty(); ++i)
        p.creatives.push_back(ReadCreative((*creatives)[i], where + ".creatives[" + std::to_string(i) + "]"));
    Text(j, "appId", p.appId, where);
    Flag(j, "isDeleted", p.isDeleted, where);
    return p;
  }
};

}  // namespace

std::string ObjectToJSON(const Creative& creative) { return engine::DumpCompact(ToJson(creative)); }
std::string ObjectToJSON(const Project& project) { return engine::DumpCompact(ToJson(project)); }
std::string ObjectToJSON(const ProjectsList& list) { return engine::DumpCompact(ToJson(list)); }
std::string ObjectToJSON(const HardwareBody& b) {
  return engine::DumpCompact(Json{{"startRevision", b.startRevision},
                                  {"projectId", b.projectId},
                                  {"hardwareType", b.hardwareType},
                                  {"hardwareId", b.hardwareId}});
}

// The caller gets the complete list or nullopt. The error pointer may be null, and its target is
// written only on failure.
std::optional<ProjectsList> ReadProjectsList(std::string_view text, std::string* error) {
  std::string why;
  auto json = engine::ParseJson(text, &why, engine::JsonLimits{.maxBytes = MaxRecordBytes, .maxDepth = MaxRecordDepth});
  if (!json) {
    if (error) *error = why;
    return std::nullopt;
  }
  Reader r;
  ProjectsList list;
  if (r.Object(*json, "the answer")) {
    r.Number(*json, "nextRequestDatetime", list.nextRequestDatetime, "the answer");
    // An absent projects member is accepted and gives an empty list; a member of another type
    // fails as "the answer.projects is not an array".
    if (const Json* projects = r.Array(*json, "projects", "the answer"))
      for (size_t i = 0; i < projects->size() && r.error.empty(); ++i)
        list.projects.push_back(r.ReadProject((*projects)[i], "projects[" + std::to_string(i) + "]"));
  }
  if (!r.error.empty()) {
    if (error) *error = r.error;
    return std::nullopt;
  }
  return list;
}

std::string NewGuid() {
  // One generator per thread needs no lock and is seeded once, on the thread's first call. The two
  // device draws fill the low and high halves of the 64-bit seed.
  static thread_local std::mt19937_64 bits{std::random_device{}() ^ (static_cast<uint64_t>(std::random_device{}()) << 32)};
  uint64_t hi = bits(), lo = bits();
  // This replaces the top four bits of the third group, so that group starts with the digit 4.
  hi = (hi & ~0xF000ULL) | 0x4000ULL;                      // version 4
  // The top two bits become 10, so the fourth group starts with 8, 9, a or b.
  lo = (lo & 0x3FFFFFFFFFFFFFFFULL) | 0x8000000000000000ULL;  // RFC 4122 variant
  // 32 hex digits, 4 hyphens and the terminating zero make 37.
  char text[37];
  std::snprintf(text, sizeof text, "%08llx-%04llx-%04llx-%04llx-%012llx", static_cast<unsigned long long>(hi >> 32),
                static_cast<unsigned long long>((hi >> 16) & 0xFFFF), static_cast<unsigned long long>(hi & 0xFFFF),
                static_cast<unsigned long long>(lo >> 48), static_cast<unsigned long long>(lo & 0xFFFFFFFFFFFFULL));
  return text;
}

// Second 0 gives the epoch constant itself, and second 1 gives 116444736010000000.
int64_t ToFileTime(int64_t unixSeconds) { return unixSeconds * TicksPerSecond + UnixEpochAsFileTime; }
// Parts of a second are dropped. The division truncates toward zero, so times before 1970 round
// toward 1970; a file time of 0 gives -11644473600.
int64_t FromFileTime(int64_t fileTime) { return (fileTime - UnixEpochAsFileTime) / TicksPerSecond; }

}  // namespace NerrinPlugin::XPromo
