/*
 * Builds catalogue, template and scene JSON by joining strings and writes it into a test's
 * temporary content folder. Names and paths go in unescaped, so they must not contain quotes or
 * backslashes.
 */
#include "LevelContent.h"

namespace leveltest {

std::string Entry(int stage, const std::string& road, const std::string& boss, int category) {
  return "{\"_stage\":" + std::to_string(stage) + ",\"_road\":\"" + road + "\",\"_boss\":\"" + boss +
         "\",\"_category\":" + std::to_string(category) + "}";
}

void WriteCatalogue(const testkit::TempDir& content, const std::string& name, const std::vector<std::string>& entries) {
  std::string list;
  // The comma goes before every entry but the first, so an empty list yields a valid empty array.
  for (auto& e : entries) list += (list.empty() ? "" : ",") + e;
  content.Write("assets/" + name + ".json", R"({"kind":"asset","type":"Levels","fields":{"_levels":[)" + list + "]}}");
}

void WriteTemplate(const testkit::TempDir& content, const std::string& name, int levelType) {
  // With -1 the root gets no components at all, while 0 still adds a FakeRoad that states its
  // type.
  std::string components =
      levelType < 0 ? "[]" : R"([{"type":"FakeRoad","fields":{"_levelType":)" + std::to_string(levelType) + "}}]";
  content.Write("templates/" + name + ".json",
                R"({"kind":"template","root":{"name":")" + name + R"(","components":)" + components + "}}");
}

void WriteScene(const testkit::TempDir& content, const std::string& name, const std::string& objects) {
  // The text is inserted as it is, so the caller supplies the commas between objects.
  content.Write("scenes/" + name + ".json", R"({"kind":"scene","objects":[)" + objects + "]}");
}

}  // namespace leveltest
