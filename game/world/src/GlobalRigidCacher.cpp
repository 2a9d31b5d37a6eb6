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
    // Frame waits rather than WaitWhile([ref] {...}): GCC 12 destroys a lambda written inside
    // a co_await expression twice, dropping the captured reference once too often.
    while (ref && ref->cachingInProgress()) co_await engine::NextFrame();
  }
  _done = true;
}

}  // namespace game

using game::GlobalRigidCacher;
ENGINE_REGISTER_COMPONENT(GlobalRigidCacher)
