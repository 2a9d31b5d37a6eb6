#include "WorldImpl.h"

#include <engine/core/Assets.h>
#include <engine/core/GameObject.h>
#include <engine/core/Resources.h>
#include <engine/core/Serialization.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>
#include <engine/platform/Assert.h>
#include <engine/platform/BackgroundTasks.h>
#include <engine/platform/Log.h>

#include <algorithm>
#include <filesystem>

namespace engine {
namespace {
World* g_current = nullptr;
}

World* World::Current() { return g_current; }

World::World() : _impl(std::make_unique<Impl>()) {
  ENGINE_ASSERT(!g_current, "one World at a time: the newest one is current from now on");
  g_current = this;
  detail::Clock() = {};
  detail::WarmRoutineFrames();
  auto persistent = std::make_unique<Scene>();
  persistent->_name = "DontDestroyOnLoad";
  persistent->_loaded = true;
  persistent->_index = 0;
  _scenes.push_back(std::move(persistent));
  CreateScene("Untitled");
  _active = 1;
  for (auto& l : _impl->lists) l.reserve(1024);
  _impl->tasks.reserve(256);
  _impl->walking.reserve(16);
  _impl->moved.reserve(1024);
}

const std::vector<Transform*>& World::movedTransforms() const { return _impl->moved; }

void World::ClearMovedTransforms() {
  for (Transform* t : _impl->moved) {
    t->hasChanged = false;
    t->_movedSlot = -1;
  }
  _impl->moved.clear();
}

World::~World() {
  // Tear down in reverse order of creation: scenes, then assets, then modules.
  for (int i = static_cast<int>(_scenes.size()) - 1; i >= 0; --i) UnloadScene(_scenes[i].get());
  for (auto* t : _impl->tasks)
    if (t->live && t->root) t->root.destroy();
  Resources::UnloadAll();
  _objects.clear();
  for (auto it = _extensionOrder.rbegin(); it != _extensionOrder.rend(); ++it) _extensions.erase(*it);
  g_current = nullptr;
}

Scene* World::CreateScene(std::string name) {
  auto s = std::make_unique<Scene>();
  s->_name = std::move(name);
  s->_loaded = true;
  s->_index = static_cast<int>(_scenes.size());
  _scenes.push_back(std::move(s));
  return _scenes.back().get();
}

namespace {
void InsertHook(std::vector<Hook>& v, Hook h) {
  auto at = std::upper_bound(v.begin(), v.end(), h.order, [](int order, const Hook& x) { return order < x.order; });
  v.insert(at, std::move(h));
}
}  // namespace

int World::AddHook(FramePhase phase, std::function<void()> fn, int order) {
  int id = _impl->nextHookId++;
  Hook h{id, order, std::move(fn)};
  // Inserting now could move the hook that is running: wait for the walk to end.
  if (_impl->hookWalkDepth > 0) _impl->pendingHooks.emplace_back(static_cast<int>(phase), std::move(h));
  else InsertHook(_impl->hooks[static_cast<int>(phase)], std::move(h));
  return id;
}

void World::RemoveHook(int id) {
  std::erase_if(_impl->pendingHooks, [id](const auto& p) { return p.second.id == id; });
  for (auto& v : _impl->hooks)
    for (auto& h : v)
      if (h.id == id) h.fn = nullptr;  // dropped after the walk
  if (_impl->hookWalkDepth == 0)
    for (auto& v : _impl->hooks) std::erase_if(v, [](const Hook& h) { return !h.fn; });
}

// ---------------------------------------------------------------- objects

void World::Register(std::unique_ptr<GameObject> go) {
  go->_worldIndex = _objects.size();
  _objects.push_back(std::move(go));
}

GameObject* World::CreateObject(std::string name, Transform* parent) {
  if (parent && !ENGINE_ASSERT(!parent->gameObject()->dying(), detail::NotUnderMessage(parent->gameObject(), name)))
    parent = nullptr;  // a root of the active scene instead
  auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name), false));
  GameObject* raw = go.get();
  Register(std::move(go));
  if (parent) {
    raw->_transform->SetParent(parent, false);
  } else {
    AddRoot(raw, _active);
  }
  if (raw->activeInHierarchy()) ActivateTree(raw);
  return raw;
}

void World::AddRoot(GameObject* go, int sceneIndex) {
  go->_sceneIndex = sceneIndex;
  _scenes[sceneIndex]->_roots.push_back(go);
}

void World::RemoveRoot(GameObject* go) {
  if (go->_sceneIndex < 0) return;
  auto& roots = _scenes[go->_sceneIndex]->_roots;
  std::erase(roots, go);
}

void World::DontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  Transform* root = go->transform()->root();
  GameObject* r = root->gameObject();
  if (r->isPrototype() || r->_sceneIndex == 0) return;
  RemoveRoot(r);
  AddRoot(r, 0);
}

void World::SetActive(GameObject* go, bool active) {
  if (go->_activeSelf == active) return;
  bool was = go->activeInHierarchy();
  go->_activeSelf = active;
  bool now = go->activeInHierarchy();
  if (go->_prototype || was == now) return;
  if (now) ActivateTree(go);
  else DeactivateTree(go);
}

void World::SetEnabled(Component* c, bool enabled) {
  if (c->_enabled == enabled) return;
  c->_enabled = enabled;
  if (c->_gameObject->_prototype || c->_gameObject->_destroyed || c->_destroyed) return;
  if (enabled && c->_gameObject->activeInHierarchy() && !c->_created) {
    c->_created = true;
    c->OnCreated();
  }
  RefreshComponent(c);
}

namespace {
void CollectPreorder(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  Transform* t = go->transform();
  for (int i = 0; i < t->childCount(); ++i) CollectPreorder(t->GetChild(i)->gameObject(), out);
}
}  // namespace

void World::CreateComponentsOf(GameObject* go) {
  // Snapshot: a created callback may add components (they get theirs at once).
  // Refs, because a callback may destroy a component at once.
  std::vector<Ref<Component>> comps = _impl->componentRefScratch.Take();
  for (auto& c : go->_components) comps.emplace_back(c.get());
  for (auto& r : comps) {
    Component* c = r.get();
    if (!c || c->_created || c->_destroyed || !go->activeInHierarchy()) continue;
    c->_created = true;
    c->OnCreated();
  }
  _impl->componentRefScratch.Give(std::move(comps));
}

std::vector<Ref<GameObject>> World::TreeRefs(GameObject* root) {
  std::vector<GameObject*> order = _impl->objectScratch.Take();
  CollectPreorder(root, order);
  std::vector<Ref<GameObject>> refs = _impl->objectRefScratch.Take();
  for (GameObject* go : order) refs.emplace_back(go);
  _impl->objectScratch.Give(std::move(order));
  return refs;
}

void World::ActivateTree(GameObject* root) {
  std::vector<Ref<GameObject>> refs = TreeRefs(root);
  for (auto& r : refs) {
    GameObject* go = r.get();
    if (!go || go->_destroyed || !go->activeInHierarchy()) continue;
    CreateComponentsOf(go);
    std::vector<Ref<Component>> comps = _impl->componentRefScratch.Take();
    for (auto& c : go->_components) comps.emplace_back(c.get());
    for (auto& c : comps)
      if (c) RefreshComponent(c.get());
    _impl->componentRefScratch.Give(std::move(comps));
  }
  _impl->objectRefScratch.Give(std::move(refs));
}

void World::DeactivateTree(GameObject* root) {
  std::vector<Ref<GameObject>> refs = TreeRefs(root);
  for (auto& r : refs) {
    GameObject* go = r.get();
    if (!go) continue;
    std::vector<Ref<Component>> comps = _impl->componentRefScratch.Take();
    for (auto& c : go->_components) comps.emplace_back(c.get());
    for (auto& c : comps) {
      if (!c) continue;
      RefreshComponent(c.get());
      StopRoutines(c.get());
    }
    _impl->componentRefScratch.Give(std::move(comps));
  }
  _impl->objectRefScratch.Give(std::move(refs));
}

void World::RefreshComponent(Component* c) {
  GameObject* go = c->_gameObject;
  bool want = !c->_destroyed && c->_enabled && !go->_prototype && !go->_destroyed && go->activeInHierarchy() &&
              c->_created;
  if (want == c->_on) return;
  auto& im = *_impl;
  if (want) {
    c->_on = true;
    const bool skip[3] = {c->_noFrame, c->_noLate, c->_noFixed};
    for (int k = 0; k < 3; ++k) {
      if (skip[k] || c->_listIndex[k] >= 0) continue;
      c->_listIndex[k] = static_cast<int>(im.lists[k].size());
      im.lists[k].push_back(c);
    }
    if (!c->_started && !c->_pendingStart) {
      c->_pendingStart = true;
      im.pendingStart.emplace_back(c);
    }
    c->OnEnabled();
  } else {
    c->_on = false;
    for (int k = 0; k < 3; ++k) {
      int idx = c->_listIndex[k];
      if (idx < 0) continue;
      im.lists[k][idx] = nullptr;
      c->_listIndex[k] = -1;
      im.listDirty[k] = true;
    }
    c->OnDisabled();
  }
}

void World::Destroy(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) {
    if (go->_destroyQueued) return;
    go->_destroyQueued = true;
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    if (c->_destroyQueued) return;
    if (!ENGINE_ASSERT(!dynamic_cast<Transform*>(c), "Can't destroy the Transform of '" + c->_gameObject->path() +
                                                         "'; destroy its GameObject instead."))
      return;
    c->_destroyQueued = true;
  }
  _impl->destroyQueue.emplace_back(obj);
}

void World::DestroyImmediate(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* go = dynamic_cast<GameObject*>(obj)) DestroyNow(go);
  else if (auto* c = dynamic_cast<Component*>(obj)) DestroyComponentNow(c);
}

bool World::RefuseImmediateDestroy(Object* obj, const GameObject* busy) {
  if (_impl->componentWalkDepth == 0 && !busy) return false;
  // The raw pointers of the walk in progress would outlive what they point at.
  auto* go = dynamic_cast<GameObject*>(obj);
  auto* c = go ? nullptr : dynamic_cast<Component*>(obj);
  const std::string target = go ? "'" + go->path() + "'" : std::string(c->typeName()) + " of '" +
                                                               c->_gameObject->path() + "'";
  const std::string during = _impl->componentWalkDepth > 0 ? std::string("ForEachComponent walks the scenes")
                                                           : "'" + busy->path() + "' is being destroyed";
  ENGINE_ASSERT(false, "DestroyImmediate(" + target + ") while " + during +
                           ": use Destroy() (deferred) instead; it is destroyed at the end of the frame.");
  // Queued even if it was already: this may be the queue's own turn for it.
  (go ? go->_destroyQueued : c->_destroyQueued) = false;
  Destroy(obj);
  return true;
}

void World::DestroyComponentNow(Component* c) {
  if (c->_destroyed) return;
  GameObject* go = c->_gameObject;
  if (!ENGINE_ASSERT(!dynamic_cast<Transform*>(c),
                     "Can't destroy the Transform of '" + go->path() + "'; destroy its GameObject instead."))
    return;
  if (go->dying()) {
    // Its object's walk holds it and calls it in turn; it goes with the object anyway.
    ENGINE_ASSERT(false, "'" + go->path() + "' is being destroyed: its " + c->typeName() +
                             " goes with it, so destroying it now does nothing.");
    return;
  }
  if (RefuseImmediateDestroy(c, nullptr)) return;
  c->_destroyed = true;
  {
    // Its callbacks may destroy siblings at once (safe: we look it up again below), but
    // not the object we are about to remove it from.
    WalkScope busy(go->_busy);
    WalkingScope walking(_impl->walking, go);
    RefreshComponent(c);
    StopRoutines(c);
    if (c->_created) c->OnDestroyed();
  }
  auto it = std::find_if(go->_components.begin(), go->_components.end(),
                         [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
  if (it != go->_components.end()) go->_components.erase(it);
}

void World::DestroyNow(GameObject* root) {
  if (root->_destroyed) return;  // destroying an object again while it goes: nothing more to do
  std::vector<GameObject*> order = _impl->objectScratch.Take();
  CollectPreorder(root, order);
  // An object of this tree that is in a walk of its own (a component being destroyed, or
  // a descendant being destroyed) must outlive that walk.
  const GameObject* busy = nullptr;
  for (GameObject* go : order)
    if (go->_busy > 0 || go->_destroyed) {
      busy = go;
      break;
    }
  if (RefuseImmediateDestroy(root, busy)) {
    _impl->objectScratch.Give(std::move(order));
    return;
  }
  for (GameObject* go : order) go->_destroyed = true;
  {
    WalkingScope walking(_impl->walking, root);
    // The callbacks below may add components (refused in Attach, but still appended) and
    // can remove none (refused in DestroyComponentNow), so indices into the lists stay
    // valid; the tree can't change (refused in SetParent, CreateObject and Instantiate).
    // Disabled callbacks parent first, then destroyed callbacks children first.
    for (GameObject* go : order)
      for (size_t i = 0; i < go->_components.size(); ++i) {
        Component* c = go->_components[i].get();
        RefreshComponent(c);
        StopRoutines(c);
      }
    for (auto it = order.rbegin(); it != order.rend(); ++it)
      for (size_t i = 0; i < (*it)->_components.size(); ++i) {
        Component* c = (*it)->_components[i].get();
        if (c->_destroyed) continue;
        c->_destroyed = true;
        if (c->_created && !root->_prototype) c->OnDestroyed();
      }
  }
  Transform* t = root->transform();
  if (t->_parent) {
    t->_parent->RemoveChild(t);
    t->_parent = nullptr;
  } else {
    RemoveRoot(root);
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) FreeObject(*it);
  _impl->objectScratch.Give(std::move(order));
}

void World::FreeObject(GameObject* go) {
  size_t idx = go->_worldIndex;
  if (idx >= _objects.size() || _objects[idx].get() != go) return;
  for (auto& c : go->_components) c->MarkDead();
  go->MarkDead();
  // Swap-remove keeps freeing O(1); object order in this store means nothing.
  std::unique_ptr<GameObject> dying = std::move(_objects[idx]);
  if (idx + 1 != _objects.size()) {
    _objects[idx] = std::move(_objects.back());
    _objects[idx]->_worldIndex = idx;
  }
  _objects.pop_back();
  dying->_transform->_children.clear();
}

void World::ForEachComponent(const std::function<void(Component*)>& fn, bool includeInactive) {
  // A snapshot of the objects (reused, so a lookup allocates nothing). `fn` may add
  // components and objects (not visited) and deactivate objects (skipped once inactive);
  // immediate destroys are refused while we walk, so every pointer held stays valid.
  WalkScope walk(_impl->componentWalkDepth);
  std::vector<GameObject*> order = _impl->objectScratch.Take();
  for (auto& scene : _scenes) {
    order.clear();
    for (GameObject* r : scene->_roots) CollectPreorder(r, order);
    for (GameObject* go : order) {
      if (go->_destroyed || (!includeInactive && !go->activeInHierarchy())) continue;
      // Enabled components of active objects count even before their created callback,
      // as they do while a scene is loading.
      const size_t n = go->_components.size();
      for (size_t i = 0; i < n; ++i) {
        Component* c = go->_components[i].get();
        if (!c->_destroyed && (includeInactive || c->_enabled)) fn(c);
      }
    }
  }
  _impl->objectScratch.Give(std::move(order));
}

void World::SendFocus(bool focused) {
  std::vector<Ref<Component>> on = _impl->componentRefScratch.Take();
  ForEachComponent([&](Component* c) { on.emplace_back(c); });
  for (auto& c : on)
    if (c && c->_on) c->OnApplicationFocus(focused);
  _impl->componentRefScratch.Give(std::move(on));
}

void World::SendPause(bool paused) {
  std::vector<Ref<Component>> on = _impl->componentRefScratch.Take();
  ForEachComponent([&](Component* c) { on.emplace_back(c); });
  for (auto& c : on)
    if (c && c->_on) c->OnApplicationPause(paused);
  _impl->componentRefScratch.Give(std::move(on));
}

// ---------------------------------------------------------------- scenes

void World::UnloadScene(Scene* scene) {
  // Refs: a destroyed callback may destroy a later root at once. Each destroy removes its
  // root; whatever a callback made meanwhile stays in the scene rather than in none.
  std::vector<Ref<GameObject>> roots = _impl->objectRefScratch.Take();
  for (GameObject* r : scene->_roots) roots.emplace_back(r);
  for (auto& r : roots)
    if (r) DestroyNow(r.get());
  _impl->objectRefScratch.Give(std::move(roots));
}

void World::LoadScene(std::string_view name) { _pendingScene = std::string(name); }

bool World::LoadSceneNow(std::string_view name, std::string* error) {
  if (_impl->componentWalkDepth > 0 || !_impl->walking.empty()) {
    // Unloading now would free the objects the walk in progress holds.
    const std::string during = _impl->componentWalkDepth > 0
                                   ? std::string("ForEachComponent walks the scenes")
                                   : "'" + _impl->walking.back()->path() + "' is being destroyed";
    const std::string err = "LoadSceneNow('" + std::string(name) + "') while " + during +
                            ": use LoadScene() (deferred) instead; the scene loads at the end of the frame.";
    ENGINE_ASSERT(false, err);
    if (error) *error = err;
    _pendingScene = std::string(name);
    return false;
  }
  std::string file = "scenes/" + std::string(name) + ".json";
  std::string text;
  std::string err;
  bool ok = false;
  std::error_code sizeError;
  const auto bytes = std::filesystem::file_size(Resources::ContentFile(file), sizeError);
  if (!sizeError && bytes > ContentLimits::kFileBytes) {
    // Refused before reading: the parser would refuse it anyway, after holding it all.
    err = file + ": the file has " + std::to_string(bytes) + " bytes, more than the limit of " +
          std::to_string(ContentLimits::kFileBytes);
  } else if (!Resources::ReadText(file, text)) {
    err = "scene '" + std::string(name) + "' not found (" + Resources::ContentFile(file) + ")";
  } else {
    ok = LoadSceneText(name, text, file, &err);
  }
  if (!ok) {
    Log::Error("Scene load failed: " + err);
    if (error) *error = err;
  }
  return ok;
}

// ---------------------------------------------------------------- frame

namespace {

}  // namespace

bool World::Unimplemented(const Component* c, int k) {
  return k == kFrameList ? c->_noFrame : (k == kLateList ? c->_noLate : c->_noFixed);
}

template <class F>
void World::WalkList(int k, F&& call) {
  auto& im = *_impl;
  auto& list = im.lists[k];
  ++im.listWalkDepth[k];
  const size_t n = list.size();  // components enabled during the walk wait a frame
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    call(c);
    // The base callback marks types that do not implement it: stop calling them.
    if (list[i] == c && Unimplemented(c, k)) {
      list[i] = nullptr;
      c->_listIndex[k] = -1;
      im.listDirty[k] = true;
    }
  }
  if (--im.listWalkDepth[k] == 0 && im.listDirty[k]) {
    size_t w = 0;
    for (size_t i = 0; i < list.size(); ++i) {
      Component* c = list[i];
      if (!c) continue;
      c->_listIndex[k] = static_cast<int>(w);
      list[w++] = c;
    }
    list.resize(w);
    im.listDirty[k] = false;
  }
}

void World::Frame(float dt) {
  auto& clock = detail::Clock();
  auto& im = *_impl;
  g_current = this;
  auto runHooks = [&](FramePhase p) {
    auto& hooks = im.hooks[static_cast<int>(p)];
    ++im.hookWalkDepth;
    for (size_t i = 0; i < hooks.size(); ++i)
      if (hooks[i].fn) hooks[i].fn();
    if (--im.hookWalkDepth == 0) {
      for (auto& v : im.hooks) std::erase_if(v, [](const Hook& h) { return !h.fn; });
      for (auto& [phase, h] : im.pendingHooks) InsertHook(im.hooks[phase], std::move(h));
      im.pendingHooks.clear();
    }
  };

  clock.unscaledDeltaTime = dt;
  clock.deltaTime = std::min(dt, clock.maximumDeltaTime) * clock.timeScale;
  clock.unscaledTime += dt;
  clock.time += clock.deltaTime;
  ++clock.frameCount;

  BackgroundTasks::PumpCompletions();
  runHooks(FramePhase::Input);

  auto runStarts = [&] {
    if (im.pendingStart.empty()) return;
    // The two lists trade places and keep their room: a smash that switches on a few dozen
    // pieces queues them without a trip to the heap.
    std::vector<Ref<Component>> refs = std::move(im.startScratch);
    refs.clear();
    refs.swap(im.pendingStart);
    for (auto& r : refs) {
      Component* c = r.get();
      if (!c) continue;
      c->_pendingStart = false;
      if (c->_started) continue;
      if (!c->_on) {
        continue;  // gets its first-frame callback when enabled again
      }
      c->_started = true;
      c->OnFirstFrame();
    }
    refs.clear();
    if (refs.capacity() > im.startScratch.capacity()) im.startScratch = std::move(refs);
  };
  runStarts();

  // Fixed steps for the scaled time that passed.
  clock.fixedAccumulator += clock.deltaTime;
  while (clock.fixedAccumulator >= clock.fixedDeltaTime - 1e-6) {
    clock.fixedAccumulator -= clock.fixedDeltaTime;
    clock.inFixedStep = true;
    float savedDt = clock.deltaTime;
    clock.deltaTime = clock.fixedDeltaTime;
    WalkList(kFixedList, [](Component* c) { c->OnFixedStep(); });
    runHooks(FramePhase::FixedStep);
    runHooks(FramePhase::AfterFixedStep);
    ResumeRoutines(detail::WaitKind::FixedStep);
    clock.deltaTime = savedDt;
    clock.inFixedStep = false;
  }

  runStarts();
  runHooks(FramePhase::Update);
  WalkList(kFrameList, [](Component* c) { c->OnFrame(); });
  ResumeRoutines(detail::WaitKind::None);
  runHooks(FramePhase::Tweens);
  runHooks(FramePhase::Animators);
  WalkList(kLateList, [](Component* c) { c->OnLateFrame(); });
  runHooks(FramePhase::LateUpdate);
  ResumeRoutines(detail::WaitKind::EndOfFrame);
  ProcessEndOfFrame();
  runHooks(FramePhase::Render);
}

void World::Run(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Frame(dt);
}

void World::ProcessEndOfFrame() {
  auto& im = *_impl;
  // Destroys queued by destroyed callbacks run in the same pass.
  while (!im.destroyQueue.empty()) {
    std::vector<Ref<Object>> queue = im.destroyScratch.Take();
    queue.swap(im.destroyQueue);
    for (auto& r : queue) {
      Object* o = r.get();
      if (!o) continue;
      if (auto* go = dynamic_cast<GameObject*>(o)) DestroyNow(go);
      else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
    }
    im.destroyScratch.Give(std::move(queue));
  }
  if (!_pendingScene.empty()) {
    std::string name;
    name.swap(_pendingScene);
    LoadSceneNow(name);
  }
}

// ---------------------------------------------------------------- shorthands

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return World::Current()->Instantiate(original, parent);
}
GameObject* Instantiate(const Template* tmpl, Transform* parent) { return World::Current()->Instantiate(tmpl, parent); }
void Destroy(Object* obj) { World::Current()->Destroy(obj); }
void DestroyImmediate(Object* obj) { World::Current()->DestroyImmediate(obj); }
void DontDestroyOnLoad(GameObject* go) { World::Current()->DontDestroyOnLoad(go); }

void SceneManager::LoadScene(std::string_view name) { World::Current()->LoadScene(name); }
const std::string& SceneManager::activeSceneName() { return World::Current()->activeScene()->name(); }

}  // namespace engine
