#pragma once
// Decides which module objects the scene constructor must create under its container,
// from the configured module keys and what already stands there. The scene work itself
// goes through IModuleTree, so the decisions are testable without a scene.
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace NerrinPlugin::Launcher {

/// What stands under the container: a child's lower-cased name and, when it has
/// children, their lower-cased names (one level only).
struct Composite {
  std::string Name;
  std::optional<std::vector<Composite>> Children;

  /// Describes a scene object by its name and its direct children's names.
  static Composite Describe(std::string_view objectName, std::span<const std::string> childNames);
};

class IModuleTree {
 public:
  virtual ~IModuleTree() = default;
  /// Instantiates the template at path as the container's last child; false if there is none.
  virtual bool CreateUnderContainer(std::string_view templatePath) = 0;
  /// Instantiates the template at path under the container's child at childIndex; false if there is none.
  virtual bool CreateUnderChild(std::size_t childIndex, std::string_view templatePath) = 0;
};

class ModuleAssembler {
 public:
  static constexpr std::string_view PrefabFolder = "Prefabs/";

  /// Configured keys whose version compares greater than "0.0.0", in file order.
  static std::vector<std::string> AvailableModules();

  /// For each key ("ads" or "ads-applovin"): create the parent's template under the
  /// container unless a child of that name stands there, then the child's template
  /// under the parent unless it is already listed. Missing templates are warned about
  /// and skipped. existing must describe the container's children in order.
  static void Assemble(std::span<const std::string> moduleKeys, std::vector<Composite> existing, IModuleTree& tree);

  /// A key part as a template name: first character upper-cased ("applovin" -> "Applovin").
  static std::string TemplateName(std::string_view keyPart);
  /// Template names become resource paths: letters, digits and '_' only, non-empty.
  static bool IsSafeTemplateName(std::string_view name);
};

}  // namespace NerrinPlugin::Launcher
