#pragma once
// The editor-field machinery. A type lists its fields once:
//
//   void Fields(FieldVisitor& f) override { f("_speed", _speed)("_road", _road); }
//
// and that one list serves loading from files, cloning and the inspector.
// Supported: bool, integers, enums, float, double, std::string, vectors,
// quaternions, colours, Ref<T> to objects/components, AssetRef<T>, plain
// structs with their own Fields(FieldVisitor&), and std::vector of any of these.
#include <engine/core/Object.h>
#include <engine/math/Quaternion.h>

#include <limits>
#include <string>
#include <type_traits>
#include <vector>

namespace engine {

class GameObject;
class Component;

/// How a visitor reads and writes one Ref<T> field without knowing T.
struct RefSlot {
  void* ref;
  Object* (*get)(void* ref);
  /// Tries to point the ref at `obj` (or at a component of it); false if the type does not fit.
  bool (*set)(void* ref, Object* obj);
  const char* typeName;
};

/// An asset held by path (a template, a data asset, a text). Type checks happen
/// through a function made where the reference is constructed, so a header may
/// hold an AssetRef to a type it only declares.
class AssetRefBase {
 public:
  const std::string& path() const { return _path; }
  bool empty() const { return _path.empty(); }
  /// Loads and binds; false with an error text when the asset is missing or of another type.
  bool Bind(const std::string& path, std::string* error);
  Object* object() const { return _object; }

 protected:
  /// The object as the referenced type (null when it is of another type).
  using Cast = void* (*)(Object*);
  explicit AssetRefBase(Cast cast) : _cast(cast) {}
  std::string _path;
  Object* _object = nullptr;
  void* _typed = nullptr;
  Cast _cast;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  template <class T>
  FieldVisitor& operator()(const char* name, T& value) {
    Visit(name, value);
    return *this;
  }

  virtual void Value(const char* name, bool& v) = 0;
  virtual void Value(const char* name, long long& v) = 0;
  virtual void Value(const char* name, double& v) = 0;
  /// An integer or enum field with the range of its C++ type; readers of outside data refuse
  /// values beyond it. Values handed back beyond it are clamped.
  virtual void Integer(const char* name, long long& v, long long min, long long max) {
    (void)min, (void)max;
    Value(name, v);
  }
  /// A float or double field with the largest magnitude its C++ type holds; as Integer.
  virtual void Number(const char* name, double& v, double largest) {
    (void)largest;
    Value(name, v);
  }
  virtual void Value(const char* name, std::string& v) = 0;
  /// Fixed-size float tuples: vectors, colours, quaternions (n = 2, 3, 4).
  virtual void Floats(const char* name, float* v, int n, bool isRotation) = 0;
  virtual void Reference(const char* name, RefSlot slot) = 0;
  virtual void Asset(const char* name, AssetRefBase& asset) = 0;
  /// Returns false to skip the struct's members.
  virtual bool BeginStruct(const char* name) = 0;
  virtual void EndStruct() = 0;
  /// Returns the element count to use; the caller resizes and visits each with a null name.
  virtual size_t BeginArray(const char* name, size_t currentSize) = 0;
  virtual void EndArray() = 0;

 private:
  template <class T>
  void Visit(const char* name, T& v);
};

template <class T>
concept HasFields = requires(T t, FieldVisitor& v) { t.Fields(v); };

template <class T>
struct IsRef : std::false_type {};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
  using Target = T;
};
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};

template <class T, bool = std::is_enum_v<T>>
struct IntegerOf {
  using Type = T;
};
template <class T>
struct IntegerOf<T, true> {
  using Type = std::underlying_type_t<T>;
};

template <class T>
void FieldVisitor::Visit(const char* name, T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    Value(name, v);
  } else if constexpr (std::is_enum_v<T> || std::is_integral_v<T>) {
    using I = typename IntegerOf<T>::Type;
    constexpr long long lo = static_cast<long long>(std::numeric_limits<I>::min());
    constexpr long long hi = std::is_unsigned_v<I> && sizeof(I) >= sizeof(long long)
                                 ? std::numeric_limits<long long>::max()
                                 : static_cast<long long>(std::numeric_limits<I>::max());
    long long x = static_cast<long long>(v);
    Integer(name, x, lo, hi);
    v = static_cast<T>(static_cast<I>(x < lo ? lo : x > hi ? hi : x));
  } else if constexpr (std::is_floating_point_v<T>) {
    // Converting a double beyond the largest float is undefined, so it is clamped first.
    constexpr double largest = static_cast<double>(std::numeric_limits<T>::max());
    double x = static_cast<double>(v);
    Number(name, x, largest);
    v = static_cast<T>(x < -largest ? -largest : x > largest ? largest : x);
  } else if constexpr (std::is_same_v<T, std::string>) {
    Value(name, v);
  } else if constexpr (std::is_same_v<T, Vector2>) {
    Floats(name, &v.x, 2, false);
  } else if constexpr (std::is_same_v<T, Vector3>) {
    Floats(name, &v.x, 3, false);
  } else if constexpr (std::is_same_v<T, Vector4>) {
    Floats(name, &v.x, 4, false);
  } else if constexpr (std::is_same_v<T, Color>) {
    Floats(name, &v.r, 4, false);
  } else if constexpr (std::is_same_v<T, Quaternion>) {
    Floats(name, &v.x, 4, true);
  } else if constexpr (IsRef<T>::value) {
    using Target = typename IsRef<T>::Target;
    RefSlot slot{&v,
                 [](void* r) -> Object* {
                   auto* ref = static_cast<T*>(r);
                   Target* t = ref->get();
                   if (!t) return nullptr;
                   if constexpr (std::is_base_of_v<Object, Target>) return t;
                   else return dynamic_cast<Object*>(t);
                 },
                 [](void* r, Object* o) -> bool {
                   auto* ref = static_cast<T*>(r);
                   if (!o) {
                     ref->Reset();
                     return true;
                   }
                   if (auto* t = dynamic_cast<Target*>(o)) {
                     ref->Reset(t);
                     return true;
                   }
                   return false;
                 },
                 typeid(Target).name()};
    Reference(name, slot);
  } else if constexpr (std::is_base_of_v<AssetRefBase, T>) {
    Asset(name, v);
  } else if constexpr (IsStdVector<T>::value) {
    size_t n = BeginArray(name, v.size());
    if (n != v.size()) v.resize(n);
    for (auto& e : v) {
      if constexpr (std::is_same_v<std::decay_t<decltype(e)>, bool>) {
        bool b = e;
        Visit(nullptr, b);
        e = b;
      } else {
        Visit(nullptr, e);
      }
    }
    EndArray();
  } else if constexpr (HasFields<T>) {
    if (BeginStruct(name)) {
      v.Fields(*this);
      EndStruct();
    }
  } else {
    static_assert(sizeof(T) == 0, "type cannot be an editor field");
  }
}

}  // namespace engine
