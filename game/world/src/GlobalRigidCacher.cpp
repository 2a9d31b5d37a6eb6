#include <game/world/DemolishableBody.h>
#include <game/world/GlobalRigidCacher.h>

#include <engine/core/Routine.h>
#include <engine/core/World.h>

namespace game {

void GlobalRigidCacher::OnFirstFrame() {
  _allRigits.clear();
  for (DemolishableBody* body : engine::World::Current()->FindObjectsOfType<DemolishableBody>(true))
    _allRigits.emplace_back(body);
  StartRoutine(CacheAll());
}

engine::Routine GlobalRigidCacher::CacheAll() {
  for (size_t i = 0; i < _allRigits.size(); ++i) {
    engine::Ref<DemolishableBody> ref = _allRigits[i];
    DemolishableBody* body = ref.get();
    if (!body) continue;
    if (body->demolitionType() == DemolitionType::Runtime && body->runtimeCaching() && body->skipFirstDemolition())
      body->Demolish();
    co_await engine::WaitWhile([ref] {
      const DemolishableBody* b = ref.get();
      return b && b->cachingInProgress();
    });
  }
  _done = true;
}

}  // namespace game

using game::GlobalRigidCacher;
ENGINE_REGISTER_COMPONENT(GlobalRigidCacher)
