#pragma once
// Spreads the fracture work of a scene's run-time demolition props over its first frames:
// before its first frame it starts the fracture of each cacheable body in turn and waits
// frame by frame until that one is done before the next. Bodies sharing a template are
// answered from the cache at once.
#include <engine/core/Component.h>
#include <engine/core/TypeRegistry.h>

#include <vector>

namespace game {

class DemolishableBody;

class GlobalRigidCacher final : public engine::Component {
  ENGINE_TYPE(GlobalRigidCacher)
 public:
  void OnFirstFrame() override;

  /// Every body of the scene's has been visited and is no longer caching.
  bool done() const { return _done; }
  const std::vector<engine::Ref<DemolishableBody>>& bodies() const { return _allRigits; }

 private:
  engine::Routine CacheAll();

  std::vector<engine::Ref<DemolishableBody>> _allRigits;
  bool _done = false;
};

}  // namespace game
