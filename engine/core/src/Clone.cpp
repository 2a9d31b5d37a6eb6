// Instantiate: copies a hierarchy through the editor fields and remaps
// references inside the copy to the copy's own objects.
#include "SceneBuilder.h"
#include "WorldImpl.h"

#include <engine/core/Assets.h>
#include <engine/core/Fields.h>
#include <engine/core/Transform.h>
#include <engine/core/TypeRegistry.h>
#include <engine/platform/Assert.h>
#include <engine/platform/Log.h>

#include <unordered_map>

namespace engine {
namespace {

// One recorded field value. Each visitor call fills only the members for its kind and leaves the
// rest at their defaults, so a slot makes sense only when read back by the same kind of call.
struct Slot {
  long long i = 0;
  double d = 0;
  bool b = false;
  std::string s;
  float f[4] = {};
  Object* ref = nullptr;
  size_t count = 0;
};

// Reads a component's fields into a flat list, one slot per visited value. An array adds a slot
// for its length ahead of whatever its elements add; structs add nothing, since their members
// record themselves.
class Recorder final : public FieldVisitor {
 public:
  std::vector<Slot>& out;
  explicit Recorder(std::vector<Slot>& o) : out(o) {}
  void Value(const char*, bool& v) override { Push().b = v; }
  void Value(const char*, long long& v) override { Push().i = v; }
  void Value(const char*, double& v) override { Push().d = v; }
  void Value(const char*, std::string& v) override { Push().s = v; }
  void Floats(const char*, float* v, int n, bool) override {
    auto& x = Push();
    for (int k = 0; k < n; ++k) x.f[k] = v[k];
  }
  void Reference(const char*, RefSlot s) override { Push().ref = s.get(s.ref); }
  void Asset(const char*, AssetRefBase& a) override {
    auto& x = Push();
    x.s = a.path();
    x.ref = a.object();
  }
  bool BeginStruct(const char*) override { return true; }
  void EndStruct() override {}
  size_t BeginArray(const char*, size_t n) override {
    Push().count = n;
    return n;
  }
  void EndArray() override {}

 private:
  Slot& Push() { return out.emplace_back(); }
};

// Writes recorded slots into another component purely by position; field names are ignored. This
// needs the copy's Fields to make the same calls in the same order as the source's did.
class Replayer final : public FieldVisitor {
 public:
  Replayer(const std::vector<Slot>& in, const std::unordered_map<const Object*, Object*>& map) : _in(in), _map(map) {}
  void Value(const char*, bool& v) override { v = Next().b; }
  void Value(const char*, long long& v) override { v = Next().i; }
  void Value(const char*, double& v) override { v = Next().d; }
  void Value(const char*, std::string& v) override { v = Next().s; }
  void Floats(const char*, float* v, int n, bool) override {
    auto& x = Next();
    for (int k = 0; k < n; ++k) v[k] = x.f[k];
  }
  void Reference(const char*, RefSlot s) override {
    Object* o = Next().ref;
    // A reference into the copied tree is redirected to the matching copy; one to an outside
    // object, or null, has no map entry and is kept as recorded.
    if (auto it = _map.find(o); it != _map.end()) o = it->second;
    s.set(s.ref, o);
  }
  void Asset(const char*, AssetRefBase& a) override {
    auto& x = Next();
    // An asset reference that already has the recorded path and object is not bound again.
    if (a.path() != x.s || a.object() != x.ref) a.Bind(x.s, nullptr);
  }
  bool BeginStruct(const char*) override { return true; }
  void EndStruct() override {}
  // Answers with the source's length rather than the copy's own, so the element visits that follow
  // line up with the recorded slots.
  size_t BeginArray(const char*, size_t) override { return Next().count; }
  void EndArray() override {}

 private:
  // Reading past the end gives a default slot (zero, false, empty text, null, count 0) instead of
  // running off the list.
  const Slot& Next() {
    static const Slot empty;
    return _pos < _in.size() ? _in[_pos++] : empty;
  }
  const std::vector<Slot>& _in;
  const std::unordered_map<const Object*, Object*>& _map;
  size_t _pos = 0;
};

}  // namespace

// Works in two passes: build the whole tree and the old-to-new map, then copy field values. The
// map must be complete first, because a field may refer to an object built later: if A's component
// refers to A's child B, the replay finds B's copy in the map and stores that.
GameObject* World::CloneTree(const GameObject* src, Transform* parent, bool /*asPrototype*/) {
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<Component*, Component*>> pairs;
  // Build the dormant copy first, so no callback sees a half-copied object.
  auto build = [&](auto& self, const GameObject* s, Transform* p) -> GameObject* {
    GameObject* d = detail::SceneBuilder::NewDormant(s->name(), p);
    map[s] = d;
    detail::SceneBuilder::SetActiveFlag(d, s->activeSelf());
    d->layer = s->layer;
    d->tag = s->tag;
    Transform* st = s->transform();
    Transform* dt = d->transform();
    dt->SetLocalPosition(st->localPosition());
    dt->SetLocalRotation(st->localRotation());
    dt->SetLocalScale(st->localScale());
    map[st] = dt;
    for (size_t i = 0; i < s->componentCount(); ++i) {
      Component* sc = s->componentAt(i);
      // The new object already has its transform, which was filled and mapped above, so creating
      // another one here would duplicate it.
      if (sc == st) continue;
      const TypeInfo* info = sc->typeInfo();
      if (!info || !info->createComponent) {
        Log::Error(std::string("Instantiate: component on '") + s->path() +
                   "' has no registered type and is not copied.");
        continue;
      }
      auto made = info->createComponent();
      Component* dc = made.get();
      detail::SceneBuilder::SetEnabledFlag(dc, detail::SceneBuilder::EnabledFlag(sc));
      detail::SceneBuilder::Adopt(d, std::move(made));
      map[sc] = dc;
      pairs.emplace_back(sc, dc);
    }
    // Children are built after their parent and in source order, which keeps the sibling order.
    // The lambda receives itself as an argument because it cannot name itself.
    for (int i = 0; i < st->childCount(); ++i) self(self, st->GetChild(i)->gameObject(), dt);
    return d;
  };
  GameObject* copy = build(build, src, parent);
  std::vector<Slot> values;
  for (auto& [sc, dc] : pairs) {
    // Slots are cleared for each pair because every new Replayer starts reading at position 0.
    values.clear();
    Recorder rec(values);
    sc->Fields(rec);
    Replayer rep(values, map);
    dc->Fields(rep);
  }
  return copy;
}

// The copy is passed only to name it in the assert message. A null result means the copy is woken
// without a parent.
Transform* World::LivingParent(Transform* parent, const GameObject* copy) {
  if (parent && !ENGINE_ASSERT(!parent->gameObject()->dying(),
                               detail::NotUnderMessage(parent->gameObject(), copy->name())))
    return nullptr;
  return parent;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent) {
  if (!original) {
    Log::Error("Instantiate: the object to copy is null.");
    return nullptr;
  }
  // Cloned without a parent and still dormant; the real parent is handed over only in Wake, after
  // the name and fields are set.
  GameObject* copy = CloneTree(original, nullptr, true);
  // A copy of an ordinary object named Enemy becomes Enemy(Clone), while a copy of a prototype
  // keeps the plain name.
  if (!original->isPrototype()) copy->SetName(original->name() + "(Clone)");
  detail::SceneBuilder::Wake(copy, LivingParent(parent, copy), _active);
  return copy;
}

GameObject* World::Instantiate(const Template* tmpl, Transform* parent) {
  if (!tmpl || !tmpl->root()) {
    Log::Error("Instantiate: the template is null.");
    return nullptr;
  }
  GameObject* copy = CloneTree(tmpl->root(), nullptr, true);
  copy->SetName(tmpl->root()->name() + "(Clone)");
  detail::SceneBuilder::Wake(copy, LivingParent(parent, copy), _active);
  return copy;
}

}  // namespace engine
