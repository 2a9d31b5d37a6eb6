#include <engine/core/TypeRegistry.h>

namespace engine {
namespace {
std::map<std::string, TypeInfo, std::less<>>& Types() {
  static std::map<std::string, TypeInfo, std::less<>> types;
  return types;
}
}  // namespace

TypeInfo& TypeRegistry::Register(const std::string& name) {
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

bool TypeRegistry::Invoke(Object* target, const TypeInfo* type, std::string_view method) {
  if (!target) return false;
  if (type) {
    auto it = type->methods.find(method);
    if (it != type->methods.end()) {
      it->second(target);
      return true;
    }
  }
  // A method registered on a base type (set-up and wiring only, so a scan is fine).
  for (auto& [_, t] : Types()) {
    if (&t == type || !t.isA || !t.isA(target)) continue;
    auto it = t.methods.find(method);
    if (it != t.methods.end()) {
      it->second(target);
      return true;
    }
  }
  return false;
}

bool TypeRegistry::InvokeWithArgs(Object* target, const TypeInfo* type, std::string_view method, long long i,
                                  double f, const std::string& s) {
  if (!target) return false;
  if (type) {
    auto it = type->argMethods.find(method);
    if (it != type->argMethods.end()) {
      it->second(target, i, f, s);
      return true;
    }
  }
  for (auto& [_, t] : Types()) {
    if (&t == type || !t.isA || !t.isA(target)) continue;
    auto it = t.argMethods.find(method);
    if (it != t.argMethods.end()) {
      it->second(target, i, f, s);
      return true;
    }
  }
  return false;
}

}  // namespace engine
