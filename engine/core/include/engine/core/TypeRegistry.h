#pragma once
// Registered component and data-asset types: a name, a factory, and the
// parameterless methods that scene wiring (buttons, animation events) may call.
//
//   class Spinner : public Component { ENGINE_TYPE(Spinner) ... };
//   ENGINE_REGISTER_COMPONENT(Spinner)            // in Spinner.cpp
//   ENGINE_REGISTER_METHOD(Spinner, Spin)         // optional, bindable by name
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Component;
class Object;
class DataAsset;

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> createComponent;
  std::function<std::unique_ptr<DataAsset>()> createAsset;
  std::map<std::string, std::function<void(Object*)>, std::less<>> methods;
  /// Methods taking one argument (animation events pass int, float or string).
  std::map<std::string, std::function<void(Object*, long long, double, const std::string&)>, std::less<>> argMethods;
};

class TypeRegistry {
 public:
  static TypeInfo& Register(const std::string& name);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
  /// Calls a registered parameterless method; false when the type has none of that name.
  static bool Invoke(Object* target, const TypeInfo* type, std::string_view method);
};

namespace detail {
struct TypeRegistrar {
  explicit TypeRegistrar(void (*fn)()) { fn(); }
};
}  // namespace detail

}  // namespace engine

#define ENGINE_TYPE(T)                                                     \
 public:                                                                   \
  static constexpr const char* StaticTypeName() { return #T; }             \
  static const ::engine::TypeInfo* StaticTypeInfo() {                      \
    static const ::engine::TypeInfo* info = ::engine::TypeRegistry::Find(#T); \
    return info;                                                           \
  }                                                                        \
  const ::engine::TypeInfo* typeInfo() const override { return StaticTypeInfo(); } \
                                                                           \
 private:

#define ENGINE_CONCAT_(a, b) a##b
#define ENGINE_CONCAT(a, b) ENGINE_CONCAT_(a, b)

#define ENGINE_REGISTER_COMPONENT(T)                                                          \
  static ::engine::detail::TypeRegistrar ENGINE_CONCAT(g_register_, __LINE__)([] {            \
    ::engine::TypeRegistry::Register(T::StaticTypeName()).createComponent = [] {              \
      return std::unique_ptr<::engine::Component>(new T());                                   \
    };                                                                                        \
  });

#define ENGINE_REGISTER_ASSET(T)                                                              \
  static ::engine::detail::TypeRegistrar ENGINE_CONCAT(g_register_, __LINE__)([] {            \
    ::engine::TypeRegistry::Register(T::StaticTypeName()).createAsset = [] {                  \
      return std::unique_ptr<::engine::DataAsset>(new T());                                   \
    };                                                                                        \
  });

#define ENGINE_REGISTER_METHOD(T, M)                                                          \
  static ::engine::detail::TypeRegistrar ENGINE_CONCAT(g_register_, __LINE__)([] {            \
    ::engine::TypeRegistry::Register(T::StaticTypeName()).methods[#M] = [](::engine::Object* o) { \
      static_cast<T*>(o)->M();                                                                \
    };                                                                                        \
  });
