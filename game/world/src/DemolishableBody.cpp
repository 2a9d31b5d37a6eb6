/*
 * Breaks a prop into pooled physics pieces cut from its own mesh. Demolish asks the shared cache
 * for a fracture and leads to Break once the entry is ready, either in the same call or from a
 * routine that polls every frame. Break takes a piece set from the pool, hides the intact mesh and
 * collider, and starts FlyAndFade, which copies the physics poses onto render objects until
 * ReturnPieces gives the set back. _entry, _set and _pieceObjects carry the state between these
 * steps.
 */
#include <game/world/DemolishableBody.h>
#include <game/world/DemolitionWorld.h>

#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/core/Random.h>
#include <engine/core/Routine.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/core/World.h>
#include <engine/demolition/DebrisSet.h>
#include <engine/demolition/FractureCache.h>
#include <engine/physics/Collider.h>
#include <engine/physics/PhysicsSystem.h>
#include <engine/platform/Log.h>
#include <engine/render/Mesh.h>
#include <engine/render/MeshRenderer.h>

#include <algorithm>

namespace game {

DemolishableBody::DemolishableBody() = default;

DemolishableBody::~DemolishableBody() = default;

void DemolishableBody::Fields(engine::FieldVisitor& f) {
  f("_demolitionType", _demolitionType)("_runtimeCaching", _runtimeCaching)("_skipFirstDemolition",
                                                                            _skipFirstDemolition)(
      "_source", _source)("_pieceCount", _pieceCount)("_seed", _seed)("_mass", _mass)("_blastSpeed", _blastSpeed)(
      "_upSpeed", _upSpeed)("_spin", _spin)("_lifetime", _lifetime)("_fadeDuration", _fadeDuration);
}

void DemolishableBody::OnCreated() {
  _mesh = GetComponent<engine::MeshRenderer>();
  _collider = GetComponent<engine::Collider>();
  if (_source.empty()) _source = gameObject()->name();
}

void DemolishableBody::OnDestroyed() {
  // The pieces go back to the pool (or die with it), never stray in the physics world.
  ReturnPieces();
  for (auto& o : _pieceObjects)
    if (engine::GameObject* go = o.get()) engine::Destroy(go);
}

bool DemolishableBody::cachingInProgress() const { return _entry && !_entry->done(); }

bool DemolishableBody::failed() const { return _entry && _entry->state() == engine::FractureState::Failed; }

// Zero before the break and again once the pieces have gone back to the pool.
int DemolishableBody::pieceCount() const { return _set ? _set->count() : 0; }

// Asks once and keeps the entry, so a piece count or seed changed afterwards has no effect on this
// body. The count is clamped: 0 or a negative value requests one piece.
void DemolishableBody::Request() {
  if (_entry) return;
  engine::MeshRenderer* renderer = _mesh.get();
  const engine::Mesh* mesh = renderer ? renderer->mesh() : nullptr;
  engine::FractureSettings settings;
  settings.pieceCount = std::clamp(_pieceCount, 1, engine::FractureSettings::kMaxPieces);
  settings.seed = static_cast<uint32_t>(_seed);
  // A missing or unusable mesh is refused here with an error naming the source.
  _entry = DemolitionWorld::Get().cache().Request(_source, mesh ? &mesh->data() : nullptr, settings);
}

void DemolishableBody::Demolish() {
  if (_demolitionType != DemolitionType::Runtime || _demolished) return;
  // Must be read before Request, which sets _entry. With caching and the skip both on, the first
  // call only starts the fracture; the second breaks the prop, or queues the break if the fracture
  // is still running.
  const bool first = !_entry;
  Request();
  if (first && _runtimeCaching && _skipFirstDemolition && !_cachedOnly) {
    _cachedOnly = true;
    StartRoutine(PrepareWhenCached());
    return;
  }
  if (_entry->ready()) {
    Break();
  } else if (!_entry->done()) {
    // One waiting routine is enough, so repeated calls during the fracture do not start another.
    if (!_breakWanted) StartRoutine(BreakWhenReady());
    _breakWanted = true;
  } else if (!_reportedFailure) {
    _reportedFailure = true;
    engine::Log::Warning("'" + _source + "' cannot break (its fracture failed): it stays intact");
  }
}

engine::Routine DemolishableBody::BreakWhenReady() {
  // Frame waits rather than WaitUntil([entry] {...}): GCC 12 destroys a lambda written inside
  // a co_await expression twice, dropping the captured entry once too often.
  const std::shared_ptr<const engine::FractureEntry> entry = _entry;
  while (!entry->done()) co_await engine::NextFrame();
  _breakWanted = false;
  if (entry->ready()) Break();
  else if (!_reportedFailure) {
    _reportedFailure = true;
    engine::Log::Warning("'" + _source + "' cannot break (its fracture failed): it stays intact");
  }
}

engine::Routine DemolishableBody::PrepareWhenCached() {
  const std::shared_ptr<const engine::FractureEntry> entry = _entry;
  while (!entry->done()) co_await engine::NextFrame();
  // A break queued in the meantime may already have run and made its own piece objects.
  if (!entry->ready() || _demolished) co_return;
  // While the level loads rather than in the smash: the parked pieces and their render objects.
  engine::Transform* t = transform();
  DemolitionWorld::Get().pool().Prewarm(*entry, 1, t->lossyScale(), DemolitionWorld::PieceDef(_mass));
  MakePieceObjects(static_cast<int>(entry->result().pieces.size()));
}

void DemolishableBody::MakePieceObjects(int count) {
  const auto& meshes = DemolitionWorld::Get().PieceMeshes(*_entry);
  engine::MeshRenderer* intact = _mesh.get();
  // Adds only what is lacking, so a prepared body creates nothing more at the break. Each object
  // takes the mesh of its own index, which keeps object i matched to piece i of the set.
  while (_pieceObjects.size() < static_cast<size_t>(count)) {
    engine::GameObject* go = engine::World::Current()->CreateObject(gameObject()->name() + " piece", nullptr);
    go->SetActive(false);
    auto* r = go->AddComponent<engine::MeshRenderer>();
    if (intact) r->SetMaterials(intact->materials());
    const size_t i = _pieceObjects.size();
    if (i < meshes.size()) r->SetSharedMesh(meshes[i]);
    _pieceObjects.emplace_back(go);
  }
}

void DemolishableBody::Break() {
  if (_demolished || !_entry || !_entry->ready()) return;
  engine::Transform* t = transform();
  _set = DemolitionWorld::Get().pool().Acquire(*_entry, t->position(), t->rotation(), t->lossyScale(),
                                               DemolitionWorld::PieceDef(_mass));
  // Nothing has been hidden yet, so a break that gets no pieces can be tried again by a later
  // Demolish.
  if (!_set || _set->empty()) {
    _set.reset();
    return;  // the intact prop stays
  }
  _demolished = true;
  if (engine::MeshRenderer* m = _mesh.get()) m->SetEnabled(false);
  if (engine::Collider* c = _collider.get()) c->SetEnabled(false);

  // Render objects for the pieces: made once the fracture is cached (or now, the first time
  // without caching) and reused after.
  MakePieceObjects(_set->count());
  for (int i = 0; i < _set->count(); ++i) {
    engine::GameObject* go = _pieceObjects[static_cast<size_t>(i)].get();
    if (!go) continue;
    go->transform()->SetLocalScale(_set->scale());
    go->SetActive(true);
  }
  // FlyAndFade first syncs a frame later; without this the pieces would appear for a moment away
  // from the prop.
  SyncPieces();

  engine::BreakDef blast;
  blast.blastCenter = t->position();
  blast.blastSpeed = _blastSpeed;
  blast.extraVelocity = {0, _upSpeed, 0};
  blast.spin = _spin;
  // Drawn anew for each break, while _seed fixes the cut: the same pieces can fly differently.
  blast.seed = static_cast<uint32_t>(engine::Random::Next());
  _set->Break(blast);
  StartRoutine(FlyAndFade());
}

void DemolishableBody::SyncPieces() {
  if (!_set) return;
  for (int i = 0; i < _set->count(); ++i) {
    engine::GameObject* go = _pieceObjects[static_cast<size_t>(i)].get();
    if (go) go->transform()->SetPositionAndRotation(_set->position(i), _set->rotation(i));
  }
}

engine::Routine DemolishableBody::FlyAndFade() {
  for (float t = 0; t < _lifetime; t += engine::Time::deltaTime()) {
    co_await engine::NextFrame();
    SyncPieces();
  }
  const engine::Vector3 scale = _set ? _set->scale() : engine::Vector3::one();
  for (float t = 0; t < _fadeDuration; t += engine::Time::deltaTime()) {
    co_await engine::NextFrame();
    SyncPieces();
    // Falls linearly from 1: with a fade of 0.5 s, t = 0.1 gives 0.8 of the scale the pieces had
    // at the break. A fade of 0 skips this loop and the pieces vanish at once.
    const float k = 1.0f - std::min(1.0f, t / std::max(_fadeDuration, 1e-3f));
    for (auto& o : _pieceObjects)
      if (engine::GameObject* go = o.get()) go->transform()->SetLocalScale(scale * k);
  }
  ReturnPieces();
}

// Called at the end of the fade and again on destruction, where an empty _set makes it do nothing.
// If the world or its DemolitionWorld is already gone, the set is released without going through
// the pool.
void DemolishableBody::ReturnPieces() {
  if (!_set) return;
  for (auto& o : _pieceObjects)
    if (engine::GameObject* go = o.get()) go->SetActive(false);
  if (auto* demolition = engine::World::Current() ? engine::World::Current()->FindExtension<DemolitionWorld>() : nullptr)
    demolition->pool().Return(std::move(_set));
  _set.reset();
}

}  // namespace game

using game::DemolishableBody;
ENGINE_REGISTER_COMPONENT(DemolishableBody)
