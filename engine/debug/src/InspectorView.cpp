/*
 * Draws the selected object as an ImGui window: active flag and path, then the transform, then a
 * collapsible section per live component. One InspectorModel serves the component sections in
 * turn: the window binds it to a component, the row walk draws the rows it lists, and at most one
 * edit per walk goes back through Apply. Widgets work on copies, so a value is written back only
 * when its widget reports a change. After the last section the model is bound to null, so it does
 * not keep pointing at a component.
 */
#include "OverlayViews.h"

#include <engine/core/Component.h>
#include <engine/core/GameObject.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/debug/InspectorModel.h>

#include <imgui.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <climits>

namespace engine::detail {
namespace {

// Draws one row's widget; true with `out` filled when the user changed it.
bool DrawValue(const FieldRow& row, FieldValue& out) {
  // ImGui hides text after ## but still builds the widget's ID from it. One constant serves all
  // rows because the caller pushes the row index first.
  const char* id = "##v";
  // Starts from the current value, so the parts of FieldValue the widget does not touch go into
  // the edit unchanged.
  out = row.value;
  ImGui::TextUnformatted(row.label.c_str());
  ImGui::SameLine(150);
  ImGui::SetNextItemWidth(-1);
  switch (row.kind) {
    case FieldKind::Bool:
      return ImGui::Checkbox(id, &out.boolean);
    case FieldKind::Int:
      return ImGui::DragScalar(id, ImGuiDataType_S64, &out.integer, 0.2f);
    case FieldKind::Float:
      return ImGui::DragScalar(id, ImGuiDataType_Double, &out.number, 0.01f, nullptr, nullptr, "%.3f");
    case FieldKind::String:
      return ImGui::InputText(id, &out.text);
    case FieldKind::Vector:
      return ImGui::DragScalarN(id, ImGuiDataType_Float, out.floats, row.count, 0.01f, nullptr, nullptr, "%.3f");
    case FieldKind::Color:
      return ImGui::ColorEdit4(id, out.floats, ImGuiColorEditFlags_Float);
    case FieldKind::Rotation:
      return ImGui::DragFloat3(id, out.floats, 0.5f, 0, 0, "%.1f deg");
    case FieldKind::Reference:
    case FieldKind::Asset:
      // References and assets are shown as text only; returning false means they never produce an
      // edit.
      ImGui::TextDisabled("%s", row.value.text.c_str());
      return false;
    case FieldKind::Struct:
    case FieldKind::Array:
      return false;
  }
  return false;
}

// The rows of one target. Collapsed groups skip their members; an edit is applied after the
// walk, because applying re-reads (and may reshape) the rows.
void DrawFieldRows(InspectorModel& model) {
  const auto& rows = model.rows();
  int skipBelow = INT_MAX;  // members deeper than this belong to a collapsed group
  int open = 0;             // tree nodes pushed
  int editRow = -1;
  FieldValue edit;
  for (size_t i = 0; i < rows.size(); ++i) {
    const FieldRow& row = rows[i];
    // After a collapsed group at depth 1, rows at depth 2 and deeper are passed over; the next row
    // at depth 1 or less lifts the limit again.
    if (row.depth > skipBelow) continue;
    skipBelow = INT_MAX;
    // A row at depth d belongs inside d open nodes. Going from depth 2 back to depth 0 pops two.
    while (open > row.depth) {
      ImGui::TreePop();
      --open;
    }
    ImGui::PushID(static_cast<int>(i));
    if (row.kind == FieldKind::Struct || row.kind == FieldKind::Array) {
      bool expanded = ImGui::TreeNodeEx("##node", ImGuiTreeNodeFlags_SpanAvailWidth, "%s", row.label.c_str());
      if (row.kind == FieldKind::Array) {
        ImGui::SameLine(150);
        ImGui::SetNextItemWidth(90);
        int size = row.count;
        // The new length travels in the edit's integer. Negative input is dropped here, so Apply
        // is not handed one for an array.
        if (ImGui::InputInt("##size", &size) && size >= 0) {
          editRow = static_cast<int>(i);
          edit = row.value;
          edit.integer = size;
        }
      }
      if (expanded) ++open;
      else skipBelow = row.depth;
    } else {
      FieldValue v;
      if (DrawValue(row, v)) {
        // Only the index and a copy are kept, since the rows must stay as they are until the loop
        // ends. If two rows reported a change in one walk, the later one would win.
        editRow = static_cast<int>(i);
        edit = std::move(v);
      }
    }
    ImGui::PopID();
  }
  while (open-- > 0) ImGui::TreePop();
  if (editRow >= 0) model.Apply(static_cast<size_t>(editRow), edit);
}

// Writes each part back only while it is dragged, so merely showing the rotation does not send it
// through Euler angles and back every frame. DragFloat3 reads three floats from the address of x,
// which relies on x, y and z lying side by side.
void DrawTransform(Transform* t) {
  Vector3 p = t->localPosition();
  if (ImGui::DragFloat3("Position", &p.x, 0.05f)) t->SetLocalPosition(p);
  Vector3 e = t->localEulerAngles() + Vector3(0, 0, 0);  // shows a negative zero as 0
  if (ImGui::DragFloat3("Rotation", &e.x, 0.5f)) t->SetLocalEulerAngles(e);
  Vector3 s = t->localScale();
  if (ImGui::DragFloat3("Scale", &s.x, 0.01f)) t->SetLocalScale(s);
}

}  // namespace

void DrawInspectorWindow(GameObject* go, InspectorModel& model, bool* open) {
  // Beside the main window on a wide screen, at the right edge on the phone's narrow one.
  float x = std::max(330.0f, ImGui::GetIO().DisplaySize.x - 390.0f);
  // At 1280 wide x is 890, leaving 10 pixels right of the 380 wide window; at 400 wide it is 330.
  // FirstUseEver leaves a window the user has moved where it is.
  ImGui::SetNextWindowPos(ImVec2(x, 10), ImGuiCond_FirstUseEver);
  ImGui::SetNextWindowSize(ImVec2(380, 520), ImGuiCond_FirstUseEver);
  if (!ImGui::Begin("Inspector", open)) {
    // ImGui wants End for every Begin, also when Begin returns false for a collapsed window.
    ImGui::End();
    return;
  }
  if (!go) {
    ImGui::TextDisabled("Nothing selected");
    ImGui::End();
    return;
  }
  bool active = go->activeSelf();
  if (ImGui::Checkbox("##active", &active)) go->SetActive(active);
  ImGui::SameLine();
  ImGui::TextUnformatted(go->name().c_str());
  if (!go->activeInHierarchy()) {
    ImGui::SameLine();
    ImGui::TextDisabled("(inactive parent)");
  }
  ImGui::TextDisabled("%s", go->path().c_str());
  if (ImGui::CollapsingHeader("Transform", ImGuiTreeNodeFlags_DefaultOpen)) DrawTransform(go->transform());
  // Components may be added or destroyed by the edits themselves: index every time.
  for (size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->componentAt(i);
    // The transform has its own section above, and a component that is no longer alive must not be
    // drawn or edited.
    if (c == go->transform() || !c->IsAlive()) continue;
    // Keeps the IDs apart when an object has two components of the same type.
    ImGui::PushID(static_cast<int>(i));
    bool enabled = c->enabled();
    if (ImGui::Checkbox("##enabled", &enabled)) c->SetEnabled(enabled);
    ImGui::SameLine();
    const char* type = c->typeName();
    if (ImGui::CollapsingHeader(type ? type : "(component)", ImGuiTreeNodeFlags_DefaultOpen |
                                                                ImGuiTreeNodeFlags_AllowItemOverlap)) {
      // Bound only for an open section, so the rows always belong to the component being drawn and
      // collapsed ones cost no binding.
      model.Bind(c);
      if (model.rows().empty()) ImGui::TextDisabled("no editor fields");
      else DrawFieldRows(model);
    }
    ImGui::PopID();
  }
  model.Bind(static_cast<Component*>(nullptr));
  ImGui::End();
}

}  // namespace engine::detail
