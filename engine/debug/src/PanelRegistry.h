#pragma once
// The panels game code adds: kept for the whole run, drawn while the overlay shows. A panel
// may add or remove panels (itself too) while it draws: they are held by pointer so the walk
// stays valid, and removal waits until the walk ends.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::detail {

struct DebugPanel {
  int id = 0;
  std::string name;
  std::string title;  // window title: the name, made unique by the id
  std::function<void()> draw;
  bool shown = true;
  /// Fixed placement without decoration; a zero size lets the window place itself.
  float x = 0, y = 0, width = 0, height = 0;
  bool placed() const { return width > 0 && height > 0; }
  bool removed = false;
};

class PanelRegistry {
 public:
  static int Add(std::string name, std::function<void()> draw, float x = 0, float y = 0, float width = 0,
                 float height = 0);
  static void Remove(int id);
  static std::vector<std::string> Names();
  /// Every live panel in the order added; panels added meanwhile wait for the next walk.
  static void ForEach(const std::function<void(DebugPanel&)>& fn);
};

}  // namespace engine::detail
