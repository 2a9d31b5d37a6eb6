/*
 * Draws the flat row list of SceneTreeModel as an ImGui tree and turns clicks into the shared
 * selection. The list is rebuilt on each draw, so its raw pointers are used while fresh. Nesting
 * is recovered from row depths alone, which relies on the rows being in depth-first order.
 */
#include "OverlayViews.h"

#include <engine/core/GameObject.h>
#include <engine/core/World.h>
#include <engine/debug/SceneTreeModel.h>

#include <imgui.h>

#include <climits>

namespace engine::detail {

void DrawHierarchyWindow(World& world, SceneTreeModel& tree, Ref<GameObject>& selection, bool* open) {
  ImGui::SetNextWindowPos(ImVec2(10, 330), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(310, 460), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Hierarchy", open)) {
    // ImGui wants End for every Begin, even when Begin returns false for a collapsed window.
    ImGui::End();
    return;
  }
  tree.Rebuild(world);
  const auto& rows = tree.rows();
  GameObject* selected = selection.get();
  // Depth of the last collapsed row: deeper rows are its descendants and are skipped. INT_MAX
  // means nothing is hidden.
  int skipBelow = INT_MAX;
  int open_ = 0;
  for (const SceneTreeRow& row : rows) {
    if (row.depth > skipBelow) continue;
    skipBelow = INT_MAX;
    // Two expanded rows at depths 0 and 1 leave open_ at 2; another row at depth 1 pops one level
    // and becomes a sibling.
    while (open_ > row.depth) {
      ImGui::TreePop();
      --open_;
    }
    ImGuiTreeNodeFlags flags = ImGuiTreeNodeFlags_OpenOnArrow | ImGuiTreeNodeFlags_SpanAvailWidth;
    if (row.childCount == 0) flags |= ImGuiTreeNodeFlags_Leaf;
    bool expanded;
    if (!row.object) {
      flags |= ImGuiTreeNodeFlags_DefaultOpen | ImGuiTreeNodeFlags_Framed;
      const std::string& name = row.scene->name();
      bool persistent = row.scene == world.persistentScene();
      expanded = ImGui::TreeNodeEx(row.scene, flags, "%s%s", name.empty() ? "(unnamed scene)" : name.c_str(),
                                   persistent ? "  [kept across loads]" : "");
    } else {
      if (row.object == selected) flags |= ImGuiTreeNodeFlags_Selected;
      if (!row.activeInHierarchy) ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
      expanded = ImGui::TreeNodeEx(row.object, flags, "%s", row.object->name().c_str());
      if (!row.activeInHierarchy) ImGui::PopStyleColor();
      // A click on the arrow just folds the row and keeps the selection.
      if (ImGui::IsItemClicked() && !ImGui::IsItemToggledOpen()) selection.Reset(row.object);
    }
    if (expanded) ++open_;
    else skipBelow = row.depth;
  }
  while (open_-- > 0) ImGui::TreePop();
  ImGui::End();
}

}  // namespace engine::detail
