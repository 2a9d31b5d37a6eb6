/*
 * Owns the panel list, hands out ids and walks the panels. Remove only marks an entry; marked
 * entries are erased once no walk is running. That lets a callback add or remove panels, or start
 * a nested walk.
 */
#include "PanelRegistry.h"

#include <algorithm>

namespace engine::detail {
namespace {

int g_nextId = 1;
// Depth of nested walks; nothing is erased from the list until it is back at 0.
int g_walking = 0;

std::vector<std::unique_ptr<DebugPanel>>& Panels() {
  static std::vector<std::unique_ptr<DebugPanel>> list;
  return list;
}

}  // namespace

int PanelRegistry::Add(std::string name, std::function<void()> draw, float x, float y, float width, float height) {
  auto p = std::make_unique<DebugPanel>();
  p->id = g_nextId++;
  p->name = std::move(name);
  // ImGui identifies the window by the part from ### on and displays only what precedes it.
  p->title = p->name + "###panel" + std::to_string(p->id);
  p->draw = std::move(draw);
  p->x = x;
  p->y = y;
  p->width = width;
  p->height = height;
  Panels().push_back(std::move(p));
  return Panels().back()->id;
}

void PanelRegistry::Remove(int id) {
  auto& list = Panels();
  for (auto& p : list)
    if (p->id == id) p->removed = true;
  if (g_walking == 0) std::erase_if(list, [](const auto& p) { return p->removed; });
}

std::vector<std::string> PanelRegistry::Names() {
  std::vector<std::string> out;
  for (auto& p : Panels())
    if (!p->removed) out.push_back(p->name);
  return out;
}

void PanelRegistry::ForEach(const std::function<void(DebugPanel&)>& fn) {
  auto& list = Panels();
  ++g_walking;
  // The count is fixed up front and entries are reached by index, because an Add during the walk
  // can reallocate the vector.
  size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    DebugPanel* p = list[i].get();
    if (!p->removed) fn(*p);
  }
  if (--g_walking == 0) std::erase_if(list, [](const auto& p) { return p->removed; });
}

}  // namespace engine::detail
