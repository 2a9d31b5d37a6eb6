#pragma once
// Fades and gates a whole subtree: alphas of nested groups multiply; a group that is not
// interactable disables every selectable below it; one that does not block raycasts lets
// pointers through to whatever lies underneath.
#include <engine/ui/UIComponent.h>
#include <engine/core/TypeRegistry.h>

namespace engine {

class CanvasGroup final : public UIComponent {
  ENGINE_TYPE(CanvasGroup)

 public:
  float alpha() const { return _alpha; }
  void SetAlpha(float a);
  bool interactable() const { return _interactable; }
  void SetInteractable(bool on) { _interactable = on; }
  bool blocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool on) { _blocksRaycasts = on; }
  /// Starts afresh here instead of multiplying with the groups above.
  bool ignoreParentGroups() const { return _ignoreParentGroups; }
  void SetIgnoreParentGroups(bool on) { _ignoreParentGroups = on; }

  void Fields(FieldVisitor& f) override;
  void OnEnabled() override;
  void OnDisabled() override;

 private:
  float _alpha = 1.0f;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};

}  // namespace engine
