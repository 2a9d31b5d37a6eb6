#include <NerrinPlugin/Launcher/IInitializable.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace NerrinPlugin::Launcher {

void InitializeByPriority(std::span<IInitializable* const> managers) {
  // Priorities are read once, before any Init() runs and possibly changes them.
  std::vector<std::pair<int, IInitializable*>> keyed;
  keyed.reserve(managers.size());
  for (IInitializable* m : managers)
    if (m) keyed.emplace_back(m->Priority(), m);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (auto& entry : keyed) entry.second->Init();
}

}  // namespace NerrinPlugin::Launcher
