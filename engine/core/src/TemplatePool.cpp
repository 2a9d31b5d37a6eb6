/*
 * Hands out copies of templates and reuses them instead of instantiating each time. Take first
 * drops entries whose copy is gone, then looks for one of the same template that is inactive or
 * past its lifetime, and instantiates only when none fits; Reserve stocks inactive copies ahead.
 * Both work on one entry list, held by the current world's extension.
 */
#include <engine/core/GameObject.h>
#include <engine/core/TemplatePool.h>
#include <engine/core/Time.h>
#include <engine/core/Transform.h>

#include <algorithm>

namespace engine {

TemplatePool& TemplatePool::Get() { return World::Current()->Extension<TemplatePool>(); }

GameObject* TemplatePool::Take(const Template* tmpl, Vector3 position, float lifetime) {
  if (!tmpl) return nullptr;
  const double now = Time::time();
  // Copies destroyed by someone else (a scene unload, a Destroy stop action) drop out here.
  std::erase_if(_entries, [](const Entry& e) { return !e.copy.get(); });
  for (Entry& e : _entries) {
    if (e.tmpl != tmpl) continue;
    GameObject* go = e.copy.get();
    // A negative freeAt means no time limit, so such a copy comes free only by being deactivated.
    // Taken at time 10 with lifetime 5, a copy is free from 15 on, even while still active.
    const bool expired = e.freeAt >= 0 && now >= e.freeAt;
    if (go->activeSelf() && !expired) continue;
    go->transform()->SetPositionAndRotation(position, Quaternion::identity());
    if (!go->activeSelf()) go->SetActive(true);
    e.freeAt = lifetime >= 0 ? now + lifetime : -1.0;
    return go;
  }
  GameObject* go = Instantiate(tmpl);
  if (!go) return nullptr;
  go->transform()->SetPositionAndRotation(position, Quaternion::identity());
  _entries.push_back({tmpl, Ref<GameObject>(go), lifetime >= 0 ? now + lifetime : -1.0});
  return go;
}

void TemplatePool::Reserve(const Template* tmpl, int count) {
  if (!tmpl) return;
  int have = static_cast<int>(std::count_if(_entries.begin(), _entries.end(),
                                            [tmpl](const Entry& e) { return e.tmpl == tmpl && e.copy.get(); }));
  // Counts live copies in use as well as idle ones.
  for (; have < count; ++have) {
    GameObject* go = Instantiate(tmpl);
    if (!go) return;
    go->SetActive(false);
    _entries.push_back({tmpl, Ref<GameObject>(go), -1.0});
  }
}

int TemplatePool::copies() const {
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.copy.get(); }));
}

}  // namespace engine
