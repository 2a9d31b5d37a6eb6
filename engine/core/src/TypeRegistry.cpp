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
  if (!target || !type) return false;
  auto it = type->methods.find(method);
  if (it == type->methods.end()) return false;
  it->second(target);
  return true;
}

}  // namespace engine
