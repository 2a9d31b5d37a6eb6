/*
 * Keeps a table of registered types and finds callbacks in it by method name, to run on an object.
 * Invoke and InvokeWithArgs go through Resolve when the given type is the target's own; Resolve
 * remembers each answer in a second table. Both tables are function-local statics, built on first
 * use. Cached answers point into the type table, so Register empties the cache before it touches
 * an entry.
 */
#include <engine/core/Object.h>
#include <engine/core/TypeRegistry.h>

#include <typeindex>
#include <unordered_map>

namespace engine {
namespace {

std::map<std::string, TypeInfo, std::less<>>& Types() {
  static std::map<std::string, TypeInfo, std::less<>> types;
  return types;
}

// Resolved names by (dynamic type, name). A type's registered base types depend on the
// dynamic type alone (TypeInfo::isA is a dynamic_cast), so one answer serves every object
// of that type.
struct Key {
  std::type_index type;
  std::string name;
};
struct KeyView {
  std::type_index type;
  std::string_view name;
};
struct KeyHash {
  using is_transparent = void;
  size_t operator()(const KeyView& k) const {
    return k.type.hash_code() * 31 + std::hash<std::string_view>{}(k.name);
  }
  // Delegates to the view overload so that a stored Key and a KeyView with equal parts hash alike;
  // otherwise lookups by view would miss.
  size_t operator()(const Key& k) const { return (*this)(KeyView{k.type, k.name}); }
};
struct KeyEq {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    return a.type == b.type && std::string_view(a.name) == std::string_view(b.name);
  }
};
using ResolvedCache = std::unordered_map<Key, ResolvedMethod, KeyHash, KeyEq>;

ResolvedCache& Resolved() {
  static ResolvedCache cache;
  return cache;
}

template <class Map>
const typename Map::mapped_type* FindIn(const Map& methods, std::string_view method) {
  auto it = methods.find(method);
  return it == methods.end() ? nullptr : &it->second;
}

// The type's own registration first, then any registered type the target is one of.
template <class Map>
const typename Map::mapped_type* Search(const Object* target, const TypeInfo* type, std::string_view method,
                                        Map TypeInfo::*methods) {
  if (type)
    if (auto* fn = FindIn(type->*methods, method)) return fn;
  // The map is walked in name order, so if types "A" and "B" both match the target and have the
  // method, "A" wins. A null type skips straight to this walk.
  for (auto& [_, t] : Types()) {
    if (&t == type || !t.isA || !t.isA(target)) continue;
    if (auto* fn = FindIn(t.*methods, method)) return fn;
  }
  return nullptr;
}

}  // namespace

TypeInfo& TypeRegistry::Register(const std::string& name) {
  Resolved().clear();
  // A repeated name returns the existing entry with its methods kept. Map nodes don't move, so
  // pointers to earlier entries survive new registrations.
  TypeInfo& t = Types()[name];
  t.name = name;
  return t;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
  auto& types = Types();
  auto it = types.find(name);
  return it == types.end() ? nullptr : &it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [_, t] : Types()) out.push_back(&t);
  return out;
}

ResolvedMethod TypeRegistry::Resolve(const Object& target, std::string_view method) {
  auto& cache = Resolved();
  const std::type_index type(typeid(target));
  // Looking up by view builds no string on a hit. Misses are cached too, as null pointers.
  if (auto it = cache.find(KeyView{type, method}); it != cache.end()) return it->second;
  const TypeInfo* info = target.typeInfo();
  ResolvedMethod r{Search(&target, info, method, &TypeInfo::methods),
                   Search(&target, info, method, &TypeInfo::argMethods)};
  cache.emplace(Key{type, std::string(method)}, r);
  return r;
}

// The cache key leaves out the starting type, so an answer found from another type must not come
// from it or go into it.
bool TypeRegistry::Invoke(Object* target, const TypeInfo* type, std::string_view method) {
  if (!target) return false;
  // A type other than the target's own is searched afresh (set-up and wiring only).
  const auto* fn = type == target->typeInfo() ? Resolve(*target, method).plain
                                              : Search(target, type, method, &TypeInfo::methods);
  if (!fn) return false;
  (*fn)(target);
  return true;
}

// Searches argMethods only: a method registered just in methods gives false here.
bool TypeRegistry::InvokeWithArgs(Object* target, const TypeInfo* type, std::string_view method, long long i,
                                  double f, const std::string& s) {
  if (!target) return false;
  const auto* fn = type == target->typeInfo() ? Resolve(*target, method).withArgs
                                              : Search(target, type, method, &TypeInfo::argMethods);
  if (!fn) return false;
  (*fn)(target, i, f, s);
  return true;
}

}  // namespace engine
