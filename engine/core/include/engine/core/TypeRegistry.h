#pragma once
// Registered component and data-asset types: a name, a factory, and the
// parameterless methods that scene wiring (buttons, animation events) may call.
//
//   class Spinner : public Component { ENGINE_TYPE(Spinner) ... };
//   ENGINE_REGISTER_COMPONENT(Spinner)            // in Spinner.cpp
//   ENGINE_REGISTER_METHOD(Spinner, Spin)         // optional, bindable by name
#include <functional>
#include <type_traits>
#include <map>
#include <memory>
#include <string>
#include <string_view>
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
  /// True when an object is of this type or derives from it (set by the registration macros).
  bool (*isA)(const Object*) = nullptr;
};

/// What a method name means on one dynamic type: the registration of the object's own type
/// first, then the first registered type it derives from (in name order); null when none.
struct ResolvedMethod {
  const std::function<void(Object*)>* plain = nullptr;
  const std::function<void(Object*, long long, double, const std::string&)>* withArgs = nullptr;
};

class TypeRegistry {
 public:
  /// Registering (at start-up, before any method is looked up) forgets every resolved name.
  static TypeInfo& Register(const std::string& name);
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
  /// Calls a registered parameterless method of the target's type or of a registered base
  /// type; false when there is none of that name.
  static bool Invoke(Object* target, const TypeInfo* type, std::string_view method);
  /// The same for one-argument methods (animation events).
  static bool InvokeWithArgs(Object* target, const TypeInfo* type, std::string_view method, long long i, double f,
                             const std::string& s);
  /// `method` on the target's dynamic type, looked up once per (type, name) and remembered,
  /// so calls by name in the frame loop cost a hash lookup (main thread only).
  static ResolvedMethod Resolve(const Object& target, std::string_view method);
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
    auto& info = ::engine::TypeRegistry::Register(T::StaticTypeName());                       \
    info.createComponent = [] { return std::unique_ptr<::engine::Component>(new T()); };      \
    info.isA = [](const ::engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; }; \
  });

#define ENGINE_REGISTER_ASSET(T)                                                              \
  static ::engine::detail::TypeRegistrar ENGINE_CONCAT(g_register_, __LINE__)([] {            \
    auto& info = ::engine::TypeRegistry::Register(T::StaticTypeName());                       \
    info.createAsset = [] { return std::unique_ptr<::engine::DataAsset>(new T()); };          \
    info.isA = [](const ::engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; }; \
  });

#define ENGINE_REGISTER_METHOD(T, M)                                                          \
  static ::engine::detail::TypeRegistrar ENGINE_CONCAT(g_register_, __LINE__)([] {            \
    auto& info = ::engine::TypeRegistry::Register(T::StaticTypeName());                       \
    info.isA = [](const ::engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; }; \
    info.methods[#M] = [](::engine::Object* o) { dynamic_cast<T*>(o)->M(); };                  \
  });

/// A method taking one int, float or string argument (animation events pass all three).
#define ENGINE_REGISTER_METHOD_ARG(T, M, ARG)                                                 \
  static ::engine::detail::TypeRegistrar ENGINE_CONCAT(g_register_, __LINE__)([] {            \
    auto& info = ::engine::TypeRegistry::Register(T::StaticTypeName());                       \
    info.isA = [](const ::engine::Object* o) { return dynamic_cast<const T*>(o) != nullptr; }; \
    info.argMethods[#M] = [](::engine::Object* o, long long i, double f, const std::string& s) { \
      /* generic, so only the branch for ARG is instantiated */                               \
      [](auto* t, auto i, auto f, const auto& s) {                                           \
        if constexpr (std::is_same_v<ARG, std::string>) t->M(s);                              \
        else if constexpr (std::is_floating_point_v<ARG>) t->M(static_cast<ARG>(f));          \
        else t->M(static_cast<ARG>(i));                                                       \
      }(dynamic_cast<T*>(o), i, f, s);                                                        \
    };                                                                                        \
  });
