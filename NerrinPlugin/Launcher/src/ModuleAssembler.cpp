/*
 * Turns module keys into objects through an IModuleTree, so the assembly rules hold no scene code.
 * AvailableModules picks the configured keys whose version is above the missing one, and Assemble
 * walks those keys against a picture of what already stands under the container. Missing parents
 * and children are created from templates whose names derive from the key parts. That picture and
 * the container's children must share the same order, because children are placed by parent index.
 */
#include <NerrinPlugin/Launcher/ModuleAssembler.h>

#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/Launcher/VersionComparator.h>
#include <engine/platform/Log.h>

#include "Text.h"

namespace NerrinPlugin::Launcher {
namespace {

// Plain ASCII arithmetic, so the result does not depend on the process locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

std::string LowerCase(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Lower(c);
  return out;
}

// Creates one template through create(), after checking that the name cannot reach
// outside the template folder. Returns whether an object now exists.
template <class Create>
bool CreateTemplate(std::string_view keyPart, Create&& create) {
  std::string name = ModuleAssembler::TemplateName(keyPart);
  if (!ModuleAssembler::IsSafeTemplateName(name)) {
    engine::Log::Warning("Invalid module name " + name);
    return false;
  }
  if (!create(std::string(ModuleAssembler::PrefabFolder) + name)) {
    engine::Log::Warning("Failed to find prefab " + name);
    return false;
  }
  return true;
}

}  // namespace

// Names are lower-cased so that an object called "Analytics" matches the key part "analytics".
// Children stays absent, not empty, when there are none, and nothing deeper than one level is
// recorded.
Composite Composite::Describe(std::string_view objectName, std::span<const std::string> childNames) {
  Composite c{LowerCase(objectName), std::nullopt};
  if (!childNames.empty()) {
    c.Children.emplace();
    for (const std::string& child : childNames) c.Children->push_back({LowerCase(child), std::nullopt});
  }
  return c;
}

std::vector<std::string> ModuleAssembler::AvailableModules() {
  VersionComparator comparator;
  std::vector<std::string> available;
  for (std::string& key : ModuleVersions::GetAvailableModules())
    if (comparator.Compare(ModuleVersions::GetModuleVersion(key), ModuleVersions::MissingVersion) > 0)
      available.push_back(std::move(key));
  return available;
}

void ModuleAssembler::Assemble(std::span<const std::string> moduleKeys, std::vector<Composite> existing,
                               IModuleTree& tree) {
  for (const std::string& key : moduleKeys) {
    std::vector<std::string_view> parts = Text::Split(key, '-');
    std::string_view parentName = parts[0];

    // The size doubles as "not found". It is also the index a new parent gets: with two entries
    // standing, parentIndex stays 2 and the push_back below fills slot 2.
    std::size_t parentIndex = existing.size();
    for (std::size_t i = 0; i < existing.size(); ++i) {
      if (existing[i].Name == parentName) {
        parentIndex = i;
        break;
      }
    }
    const bool parentFound = parentIndex < existing.size();
    if (!parentFound) {
      // Without a parent there is nothing to attach a child to, so a failure here drops the whole
      // key and goes on with the next one.
      if (!CreateTemplate(parentName, [&](std::string_view path) { return tree.CreateUnderContainer(path); }))
        continue;
      // Kept in step with the container's children: both grow at the end.
      existing.push_back({std::string(parentName), std::nullopt});
    }

    // Only "parent-child" keys have a child; a key with more dashes creates its parent only.
    if (parts.size() != 2) continue;
    std::string_view childName = parts[1];
    if (parentFound && existing[parentIndex].Children) {
      bool standing = false;
      for (const Composite& child : *existing[parentIndex].Children) standing = standing || child.Name == childName;
      if (standing) continue;
    }
    CreateTemplate(childName, [&](std::string_view path) { return tree.CreateUnderChild(parentIndex, path); });
  }
}

// Only the first letter changes: "analytics" gives "Analytics", and an empty part stays empty for
// IsSafeTemplateName to refuse.
std::string ModuleAssembler::TemplateName(std::string_view keyPart) {
  std::string name(keyPart);
  if (!name.empty()) name[0] = Upper(name[0]);
  return name;
}

// Allows ASCII letters, digits and underscores only. Dots and slashes are refused, so a name is
// always a single path segment.
bool ModuleAssembler::IsSafeTemplateName(std::string_view name) {
  if (name.empty()) return false;
  for (char c : name) {
    const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    if (!ok) return false;
  }
  return true;
}

}  // namespace NerrinPlugin::Launcher
