/*
 * Reads one field of a component by name: a visitor goes through the component's Fields list and
 * keeps the value whose name fits. PeekFloat and PeekRef make a new visitor for each call, so
 * nothing is cached and a later call sees the current value.
 */
#include "FieldPeek.h"

#include <engine/core/Component.h>
#include <engine/core/Fields.h>

#include <cstring>

namespace game::autoplay_detail {
namespace {

/// Visits every top-level field and remembers the one asked for; changes nothing.
class Peek final : public engine::FieldVisitor {
 public:
  explicit Peek(const char* wanted) : _wanted(wanted) {}
  bool foundNumber = false;
  double number = 0;
  engine::Object* reference = nullptr;

  void Value(const char*, bool&) override {}
  void Value(const char* n, long long& v) override {
    if (Is(n)) foundNumber = true, number = static_cast<double>(v);
  }
  void Value(const char* n, double& v) override {
    if (Is(n)) foundNumber = true, number = v;
  }
  void Value(const char*, std::string&) override {}
  void Floats(const char*, float*, int, bool) override {}
  void Reference(const char* n, engine::RefSlot slot) override {
    if (Is(n)) reference = slot.get(slot.ref);
  }
  void Asset(const char*, engine::AssetRefBase&) override {}
  bool BeginStruct(const char*) override { return false; }
  void EndStruct() override {}
  size_t BeginArray(const char*, size_t currentSize) override {
    ++_depth;
    return currentSize;
  }
  void EndArray() override { --_depth; }

 private:
  // Array elements are visited as well; the depth test keeps a name inside an array from passing
  // for a top-level field.
  bool Is(const char* n) const { return _depth == 0 && n && std::strcmp(n, _wanted) == 0; }
  const char* _wanted;
  int _depth = 0;
};

}  // namespace

// Whole numbers count too and are converted, so a field of 3 gives 3.0; a bool or text field of
// that name gives the fallback.
float PeekFloat(engine::Component* c, const char* name, float fallback) {
  if (!c) return fallback;
  Peek p(name);
  c->Fields(p);
  return p.foundNumber ? static_cast<float>(p.number) : fallback;
}

engine::Object* PeekRef(engine::Component* c, const char* name) {
  if (!c) return nullptr;
  Peek p(name);
  c->Fields(p);
  return p.reference;
}

}  // namespace game::autoplay_detail
