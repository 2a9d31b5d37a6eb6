#pragma once
// Content files for level tests: catalogues, road and fighter templates, scenes.
#include <string>
#include <vector>

#include "testkit/WorldFixture.h"

namespace leveltest {

/// One catalogue entry: {"_stage": stage, "_road": road, "_boss": boss, "_category": category}.
std::string Entry(int stage, const std::string& road = "", const std::string& boss = "", int category = 0);
/// content/assets/<name>.json holding a Levels catalogue of `entries`.
void WriteCatalogue(const testkit::TempDir& content, const std::string& name, const std::vector<std::string>& entries);
/// content/templates/<name>.json: a root named `name`; with `levelType` >= 0 it carries a FakeRoad.
void WriteTemplate(const testkit::TempDir& content, const std::string& name, int levelType = -1);
/// content/scenes/<name>.json with the given objects (a JSON array's contents).
void WriteScene(const testkit::TempDir& content, const std::string& name, const std::string& objects);

}  // namespace leveltest
