// Feeds arbitrary text to the module-config reader. Whatever it accepts must survive
// a write and a second read unchanged, and the writer must be stable; the version
// comparator must stay antisymmetric on any pair of strings.
#include <NerrinPlugin/Launcher/ModuleVersions.h>
#include <NerrinPlugin/Launcher/VersionComparator.h>
#include <engine/platform/Log.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

using namespace NerrinPlugin::Launcher;

namespace {

void Check(bool ok, const char* what) {
  if (ok) return;
  std::fprintf(stderr, "property violated: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool quiet = (engine::Log::SetConsoleEcho(false), true);
  (void)quiet;
  std::string_view text(reinterpret_cast<const char*>(data), size);

  if (std::optional<ModuleConfig> config = ModuleVersions::ParseModuleConfig(text)) {
    Check(!config->Empty(), "an accepted configuration lists a module");
    std::string written = ModuleVersions::ModuleConfigToString(*config);
    std::optional<ModuleConfig> back = ModuleVersions::ParseModuleConfig(written);
    Check(back.has_value(), "written configuration reads back");
    Check(*back == *config, "written configuration reads back unchanged");
    Check(ModuleVersions::ModuleConfigToString(*back) == written, "writer is stable");
  }

  ModuleData record = ModuleData::Parse(text);
  if (record.IsValid()) {
    ModuleData back = ModuleData::Parse(record.ToString());
    Check(back == record, "written record reads back unchanged");
  }

  std::size_t cut = text.find('\n');
  std::string_view x = text.substr(0, cut);
  std::string_view y = cut == std::string_view::npos ? std::string_view() : text.substr(cut + 1);
  VersionComparator comparator;
  Check(comparator.Compare(x, y) == -comparator.Compare(y, x), "comparison is antisymmetric");
  Check(comparator.Compare(x, x) == 0, "a version equals itself");
  return 0;
}
