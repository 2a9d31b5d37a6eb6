#pragma once
// The cross-promotion server's wire records and the cache file's content. Written compact,
// members in their fixed order; read leniently (a missing member keeps its default, an unknown
// one is ignored) but within bounds: a body that is too large, nested too deep, not JSON, or
// that holds a member of the wrong type is refused as a whole.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace NerrinPlugin::XPromo {

struct Creative {
  std::string creativeId;
  std::string uri;
  int ipm = 0;
  /// Filled by the cache: a file path, or a built-in clip's name when `isResources`.
  std::string pathToVideo;
  bool isResources = false;
  bool isDeleted = false;
  int priority = 0;
};

struct Project {
  std::string projectId;
  std::string projectName;
  std::vector<Creative> creatives;
  std::string appId;
  bool isDeleted = false;
  /// The attribution app id is the project's own id.
  const std::string& AppId() const { return projectId; }
};

struct ProjectsList {
  /// Earliest next server request, as a Windows file time (100 ns ticks since 1601, UTC).
  int64_t nextRequestDatetime = 0;
  std::vector<Project> projects;
};

struct HardwareBody {
  int startRevision = 0;
  std::string projectId;
  std::string hardwareType = "Android";
  std::string hardwareId;
};

struct Revision {
  std::string revision;
};

/// Longest server answer or cache file read, and the deepest nesting accepted.
inline constexpr size_t MaxRecordBytes = 2u << 20;
inline constexpr int MaxRecordDepth = 16;

std::string ObjectToJSON(const Creative& creative);
std::string ObjectToJSON(const Project& project);
std::string ObjectToJSON(const ProjectsList& list);
std::string ObjectToJSON(const HardwareBody& body);

/// The list in `text`, or nullopt with the reason in `error`.
std::optional<ProjectsList> ReadProjectsList(std::string_view text, std::string* error = nullptr);

/// A new random GUID, 36 characters, hyphenated, lower case (version 4).
std::string NewGuid();

/// Windows file time <-> Unix seconds (UTC).
int64_t ToFileTime(int64_t unixSeconds);
int64_t FromFileTime(int64_t fileTime);

}  // namespace NerrinPlugin::XPromo
