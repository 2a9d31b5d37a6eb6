// Scene, template and asset files <-> objects, through the field visitors.
#include "ContentParse.h"
#include "SceneBuilder.h"

#include <engine/core/Assets.h>
#include <engine/core/Fields.h>
#include <engine/core/Serialization.h>
#include <engine/core/Transform.h>
#include <engine/core/TypeRegistry.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <unordered_map>

namespace engine {
namespace {

using json = nlohmann::ordered_json;

// Thrown by the readers and the builder with a short reason. The layers above catch it to put the
// component, the object path and finally the file name in front, and ParseObjects and ParseAsset
// turn it into a false result.
struct LoadError {
  std::string message;
};

std::string JsonTypeName(const json& j) { return j.type_name(); }

std::string ShowNumber(double d) {
  // Values past the double range are described in words, as there are no useful digits to print
  // for them.
  if (detail::IsBeyondDouble(d)) return d < 0 ? "a number below -1.8e308" : "a number beyond 1.8e308";
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", d);
  return buf;
}

// Each reader gives why `j` does not fit ("" when it does, with the value in `out`).
std::string ReadInteger(const json& j, long long lo, long long hi, long long& out) {
  auto range = [&](const std::string& shown) {
    return shown + " is out of range (" + std::to_string(lo) + " to " + std::to_string(hi) + ")";
  };
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    // nlohmann stores a literal without a minus sign as unsigned, so 9223372036854775808 arrives
    // here intact and is refused before it is narrowed to a signed type.
    if (u > static_cast<unsigned long long>(hi)) return range(std::to_string(u));
    out = static_cast<long long>(u);
    return {};
  }
  if (j.is_number_integer()) {
    auto i = j.get<long long>();
    if (i < lo || i > hi) return range(std::to_string(i));
    out = i;
    return {};
  }
  if (!j.is_number()) return "expected an integer, got " + JsonTypeName(j);
  double d = j.get<double>();
  // Whole numbers written in floating form are accepted: 2.0 and 1e3 pass, 2.5 does not.
  if (std::floor(d) != d) return "expected an integer, got " + ShowNumber(d);
  // Compared as doubles first: converting one beyond long long is undefined.
  if (!(d >= -0x1p63 && d < 0x1p63) || static_cast<long long>(d) < lo || static_cast<long long>(d) > hi)
    return range(ShowNumber(d));
  out = static_cast<long long>(d);
  return {};
}

// Also acts as a marker: passing exactly this limit to ReadFloat turns on the rounding allowance
// described there.
constexpr double kLargestFloat = std::numeric_limits<float>::max();

std::string ReadFloat(const json& j, double largest, double& out) {
  if (!j.is_number()) return "expected a number, got " + JsonTypeName(j);
  double d = j.get<double>();
  // The shortest decimal of the largest float reads as a double a little beyond it: what
  // still rounds to it (below 2^128 - 2^103) is in range, and is clamped.
  double bound = largest == kLargestFloat ? 0x1.ffffffp127 : largest;
  if (detail::IsBeyondDouble(d) || !(std::fabs(d) < bound || std::fabs(d) <= largest))
    return ShowNumber(d) + " is out of range (" +
           (detail::IsBeyondDouble(largest) ? std::string("that of a double")
                                            : "-" + ShowNumber(largest) + " to " + ShowNumber(largest)) +
           ")";
  // For example 3.4028235e38 reads as a double slightly above the largest float and is brought
  // back to it, so the later cast to float stays in range.
  out = std::clamp(d, -largest, largest);
  return {};
}

// ------------------------------------------------------------------ reading

struct IdTable {
  // Maps the ids of one file to its objects and components, without owning them. It is filled
  // while objects are built and read when references are resolved.
  std::unordered_map<std::string, Object*> byId;
};

// Feeds JSON values into the fields an object visits. A stack of frames follows the nesting:
// inside an object a value is found by name, inside an array by position. A field missing from the
// file keeps its present value, while a value of the wrong type or range throws a LoadError that
// carries the full field path.
class JsonReader final : public FieldVisitor {
 public:
  // Just a pointer to the JSON is kept, so the document must outlive the reader. The bottom frame
  // has no label and is left out of field paths.
  JsonReader(const json& fields, const IdTable& ids) : _ids(ids) { _stack.push_back({&fields, 0, {}, {}}); }

  // Compares the keys present with those Take handed out, which turns a misspelled field into an
  // error instead of a silently kept default. It must run after the fields are visited; EndStruct
  // does this for nested objects, the caller for the outermost one.
  void CheckAllUsed() {
    Frame& f = _stack.back();
    if (!f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it)
      if (!f.used.count(it.key())) throw LoadError{"unknown field '" + Prefix() + it.key() + "'"};
  }

  void Value(const char* name, bool& v) override {
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_boolean()) Fail(name, "expected a boolean, got " + JsonTypeName(*j));
    v = j->get<bool>();
  }
  void Value(const char* name, long long& v) override {
    Integer(name, v, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
  }
  void Integer(const char* name, long long& v, long long min, long long max) override {
    const json* j = Take(name);
    if (!j) return;
    if (std::string why = ReadInteger(*j, min, max, v); !why.empty()) Fail(name, why);
  }
  void Value(const char* name, double& v) override { Number(name, v, std::numeric_limits<double>::max()); }
  void Number(const char* name, double& v, double largest) override {
    const json* j = Take(name);
    if (!j) return;
    if (std::string why = ReadFloat(*j, largest, v); !why.empty()) Fail(name, why);
  }
  void Value(const char* name, std::string& v) override {
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_string()) Fail(name, "expected a string, got " + JsonTypeName(*j));
    v = j->get<std::string>();
  }
  void Floats(const char* name, float* v, int n, bool isRotation) override {
    const json* j = Take(name);
    if (!j) return;
    if (!j->is_array()) Fail(name, "expected an array of numbers, got " + JsonTypeName(*j));
    for (auto& e : *j)
      if (!e.is_number()) Fail(name, "expected an array of numbers");
    size_t size = j->size();
    // A field of four floats also accepts three numbers. The final loop then copies three values
    // and v[3] keeps what it held before.
    bool fits = isRotation ? (size == 3 || size == 4) : (static_cast<int>(size) == n || (n == 4 && size == 3));
    if (!fits) {
      if (isRotation) Fail(name, "expected 3 Euler angles or 4 quaternion numbers, got " + std::to_string(size));
      Fail(name, "expected " + std::to_string(n) + " numbers, got " + std::to_string(size));
    }
    // Sized for four numbers, so n must not exceed 4.
    double d[4];
    for (size_t i = 0; i < size; ++i)
      if (std::string why = ReadFloat((*j)[i], kLargestFloat, d[i]); !why.empty()) FailElement(name, i, why);
    // Three numbers are Euler angles, the form the writer uses for rotations, and are converted to
    // the four stored quaternion values.
    if (isRotation && size == 3) {
      Quaternion q = Quaternion::Euler(static_cast<float>(d[0]), static_cast<float>(d[1]), static_cast<float>(d[2]));
      v[0] = q.x, v[1] = q.y, v[2] = q.z, v[3] = q.w;
      return;
    }
    if (isRotation) {
      // Anything but a unit quaternion would also scale what it turns.
      double length = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2] + d[3] * d[3]);
      if (!(std::fabs(length - 1.0) <= 1e-3))
        Fail(name, "expected a unit quaternion (x, y, z, w), got one of length " + ShowNumber(length));
      // The tolerance admits quaternions rounded in the file: (0, 0, 0.7071, 0.7071) has length of
      // about 0.99999 and is scaled back to 1 here.
      for (int i = 0; i < 4; ++i) d[i] /= length;
    }
    for (size_t i = 0; i < size; ++i) v[i] = static_cast<float>(d[i]);
  }
  void Reference(const char* name, RefSlot slot) override {
    const json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
      slot.set(slot.ref, nullptr);
      return;
    }
    if (!j->is_string() || j->get<std::string>().rfind('@', 0) != 0)
      Fail(name, "expected a reference \"@id\" or null");
    std::string id = j->get<std::string>().substr(1);
    auto it = _ids.byId.find(id);
    if (it == _ids.byId.end()) Fail(name, "dangling reference '@" + id + "'");
    Object* target = it->second;
    // The slot itself decides whether the target's type fits and reports false if it does not.
    if (slot.set(slot.ref, target)) return;
    // An object id also stands for any of its components.
    if (auto* go = dynamic_cast<GameObject*>(target)) {
      // The first component the slot accepts wins, in the order they are stored, with the
      // Transform in front. To point at a later component of the same type, the file must give
      // that component its own id.
      for (size_t i = 0; i < go->componentCount(); ++i)
        if (slot.set(slot.ref, go->componentAt(i))) return;
    }
    Fail(name, "reference '@" + id + "' does not fit this field");
  }
  void Asset(const char* name, AssetRefBase& asset) override {
    const json* j = Take(name);
    if (!j) return;
    if (j->is_null()) {
      // Binding an empty path clears the reference and returns before the error pointer is used,
      // so null is fine here.
      asset.Bind("", nullptr);
      return;
    }
    if (!j->is_string()) Fail(name, "expected an asset path, got " + JsonTypeName(*j));
    std::string err;
    // Bind loads the asset right away, so reading this field can start a nested load, and that
    // load's error is reported under this field's name.
    if (!asset.Bind(j->get<std::string>(), &err)) Fail(name, err);
  }
  bool BeginStruct(const char* name) override {
    const json* j = Take(name);
    // No frame is pushed when the struct is missing, so EndStruct may follow only a true result.
    if (!j) return false;
    if (!j->is_object()) Fail(name, "expected an object, got " + JsonTypeName(*j));
    _stack.push_back({j, 0, {}, Label(name)});
    return true;
  }
  void EndStruct() override {
    // Checked before the pop, while the frame still knows which keys were used and its label is
    // still part of the error path.
    CheckAllUsed();
    _stack.pop_back();
  }
  size_t BeginArray(const char* name, size_t currentSize) override {
    const json* j = Take(name);
    if (!j) {
      // A missing array still gets a frame, because EndArray pops one regardless. With no node,
      // each element read from it finds nothing, so the existing elements and their count stay as
      // they are.
      _stack.push_back({nullptr, 0, {}, Label(name)});
      return currentSize;
    }
    if (!j->is_array()) Fail(name, "expected an array, got " + JsonTypeName(*j));
    _stack.push_back({j, 0, {}, Label(name)});
    return j->size();
  }
  void EndArray() override { _stack.pop_back(); }

 private:
  struct Frame {
    // Null for an array the file does not have.
    const json* node;
    // Index of the next array element; it stays 0 in an object.
    size_t next;
    std::set<std::string> used;
    std::string label;
  };

  std::string Label(const char* name) {
    Frame& f = _stack.back();
    if (name) return name;
    // Take has already moved on by one when a label is made: after the first element next is 1 and
    // the label is [0].
    return "[" + std::to_string(f.next - 1) + "]";
  }
  std::string Prefix() const {
    std::string p;
    // Starts above the unlabelled bottom frame. An index joins without a dot, so the labels waves,
    // [2] and timing give 'waves[2].timing.'.
    for (size_t i = 1; i < _stack.size(); ++i) {
      const std::string& l = _stack[i].label;
      if (!p.empty() && l[0] != '[') p += ".";
      p += l;
    }
    if (!p.empty()) p += ".";
    return p;
  }
  std::string FieldLabel(const char* name) const {
    std::string field = Prefix();
    if (name) field += name;
    else if (!field.empty()) field.pop_back();
    if (!name) field += "[" + std::to_string(_stack.back().next - 1) + "]";
    return field;
  }
  [[noreturn]] void Fail(const char* name, const std::string& msg) {
    throw LoadError{"field '" + FieldLabel(name) + "': " + msg};
  }
  [[noreturn]] void FailElement(const char* name, size_t index, const std::string& msg) {
    throw LoadError{"field '" + FieldLabel(name) + "[" + std::to_string(index) + "]': " + msg};
  }
  // Every read goes through here. It finds the value in the current frame, marks a named key as
  // used and advances past an array element. Null means the file says nothing about this field,
  // and the callers then leave the target alone.
  const json* Take(const char* name) {
    Frame& f = _stack.back();
    if (!f.node) {
      ++f.next;
      return nullptr;
    }
    if (name) {
      if (!f.node->is_object()) return nullptr;
      auto it = f.node->find(name);
      if (it == f.node->end()) return nullptr;
      f.used.insert(name);
      return &*it;
    }
    if (!f.node->is_array() || f.next >= f.node->size()) {
      // Still counted, so that labels built from next stay in step with the elements visited.
      ++f.next;
      return nullptr;
    }
    return &(*f.node)[f.next++];
  }

  const IdTable& _ids;
  std::vector<Frame> _stack;
};

// A component whose fields wait until the whole file is built. The fields pointer leads into the
// parsed document, which must therefore live until ApplyFields is done.
struct Pending {
  Object* target;
  const json* fields;
  std::string where;  // object path and component type, for errors
};

// Turns parsed JSON into objects in two phases. BuildObject creates the tree and its components
// and records their ids; ApplyFields then fills the component fields, so a reference may name an
// object that comes later in the file. If either phase throws, the owner of the builder must call
// Cleanup to free what was made.
class Builder {
 public:
  explicit Builder(std::string_view file) : _file(file) {}

  // Depth counts from 1 at a root. It is checked before anything is created, which also bounds the
  // recursion.
  GameObject* BuildObject(const json& j, Transform* parent, int depth) {
    std::string where = PathOf(parent, "GameObject");
    if (!j.is_object()) throw LoadError{where + ": an object must be a JSON object"};
    if (depth > ContentLimits::kObjectDepth) throw TooDeep(parent);
    // The object's own members go through the field reader, so they are checked and named
    // as component fields are.
    JsonReader members(j, _ids);
    std::string name = "GameObject";
    Members(where, [&] { members("name", name); });
    // Checked before the name is used to create or rename an object. The path in the message still
    // ends in the placeholder name at this point.
    CheckLength(where, "name", name);
    GameObject* go = nullptr;
    if (j.contains("template")) {
      where = PathOf(parent, name);
      std::string path;
      Members(where, [&] { members("template", path); });
      std::string err;
      // May parse another file through its own builder; Resources stops templates that reach
      // themselves.
      auto* tmpl = Resources::LoadAt<Template>(path, &err);
      if (!tmpl) throw LoadError{where + ": template '" + path + "': " + err};
      // The template kept to the limit in its own file; here it starts deeper.
      if (depth - 1 + Height(tmpl->root()) > ContentLimits::kObjectDepth) throw TooDeep(parent);
      go = World::Current()->CloneTree(tmpl->root(), parent, true);
      // Without a name in the file, the clone keeps the one it was given when cloned; the default
      // "GameObject" is not forced on it.
      if (j.contains("name")) go->SetName(name);
    } else {
      go = detail::SceneBuilder::NewDormant(name, parent);
    }
    // Recorded as soon as it exists, so that an error in any later member still lets Cleanup find
    // it.
    _built.push_back(go);
    for (auto it = j.begin(); it != j.end(); ++it) {
      static const std::set<std::string> known = {"name", "id", "active", "layer", "tag", "position", "rotation",
                                                  "scale", "components", "children", "template"};
      // Checked against a fixed list rather than with CheckAllUsed, because id, components and
      // children are read straight from the JSON and the reader never marks them as used.
      if (!known.count(it.key())) throw LoadError{go->path() + ": unknown member '" + it.key() + "'"};
    }
    if (j.contains("id")) AddId(j["id"], go, go->path());
    Transform* t = go->transform();
    Members(go->path(), [&] {
      // Present values serve as defaults, so an instance of a template changes just the members
      // its file entry lists.
      bool active = go->activeSelf();
      members("active", active);
      // Sets the bare flag. The object is still dormant, and activation callbacks have to wait
      // until the tree is woken.
      detail::SceneBuilder::SetActiveFlag(go, active);
      members("layer", go->layer)("tag", go->tag);
      Vector3 position = t->localPosition(), scale = t->localScale();
      Quaternion rotation = t->localRotation();
      members("position", position)("rotation", rotation)("scale", scale);
      // The setters run only for members the file has, so a clone's own placement is not
      // rewritten.
      if (j.contains("position")) t->SetLocalPosition(position);
      if (j.contains("rotation")) t->SetLocalRotation(rotation);
      if (j.contains("scale")) t->SetLocalScale(scale);
    });
    CheckLength(go->path(), "tag", go->tag);
    if (j.contains("components")) {
      if (!j["components"].is_array()) throw LoadError{go->path() + ": 'components' must be an array"};
      // On a template instance these are added after the components the clone already has.
      for (const json& cj : j["components"]) BuildComponent(cj, go);
    }
    if (j.contains("children")) {
      if (!j["children"].is_array()) throw LoadError{go->path() + ": 'children' must be an array"};
      for (const json& child : j["children"]) BuildObject(child, t, depth + 1);
    }
    return go;
  }

  void BuildComponent(const json& cj, GameObject* go) {
    if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
      throw LoadError{go->path() + ": a component needs a \"type\""};
    std::string type = cj["type"].get<std::string>();
    for (auto it = cj.begin(); it != cj.end(); ++it)
      if (it.key() != "type" && it.key() != "id" && it.key() != "enabled" && it.key() != "fields")
        throw LoadError{go->path() + ": " + type + ": unknown member '" + it.key() + "'"};
    Component* c = nullptr;
    // The constructor already made the Transform, so such an entry addresses the existing one, for
    // example to give it an id, and adds no second.
    if (type == "Transform") {
      c = go->transform();
    } else {
      const TypeInfo* info = TypeRegistry::Find(type);
      if (!info || !info->createComponent) throw LoadError{go->path() + ": unknown component type '" + type + "'"};
      auto made = info->createComponent();
      c = made.get();
      // Adopt stores the component without running callbacks; the raw pointer stays good because
      // the object now owns it.
      detail::SceneBuilder::Adopt(go, std::move(made));
    }
    if (cj.contains("id")) AddId(cj["id"], c, go->path());
    if (cj.contains("enabled")) {
      if (!cj["enabled"].is_boolean()) throw LoadError{go->path() + ": " + type + ": 'enabled' must be a boolean"};
      detail::SceneBuilder::SetEnabledFlag(c, cj["enabled"].get<bool>());
    }
    if (cj.contains("fields")) {
      if (!cj["fields"].is_object()) throw LoadError{go->path() + ": " + type + ": 'fields' must be an object"};
      // Deferred, since a reference in these fields may name an id that has not been read yet.
      _pending.push_back({c, &cj["fields"], go->path() + ": " + type});
    }
  }

  // Must run after the last BuildObject call, when the id table is complete. An error gets the
  // object path and component type recorded with the entry.
  void ApplyFields() {
    for (auto& p : _pending) {
      try {
        JsonReader r(*p.fields, _ids);
        if (auto* c = dynamic_cast<Component*>(p.target)) c->Fields(r);
        else if (auto* a = dynamic_cast<DataAsset*>(p.target)) a->Fields(r);
        r.CheckAllUsed();
      } catch (LoadError& e) {
        throw LoadError{p.where + ": " + e.message};
      }
    }
  }

  void Cleanup() {
    // Children are freed with their roots; free only the roots we made.
    for (auto it = _built.rbegin(); it != _built.rend(); ++it) {
      GameObject* go = *it;
      // Objects are recorded parent first, so walking backwards meets children while their root
      // still exists. They are skipped for having a parent, and go when the root's turn comes.
      if (go->IsAlive() && !go->transform()->parent()) detail::SceneBuilder::DestroyDormant(go);
    }
    _built.clear();
  }

  IdTable _ids;
  std::vector<Pending> _pending;
  std::vector<GameObject*> _built;

 private:
  void AddId(const json& id, Object* o, const std::string& where) {
    if (!id.is_string()) throw LoadError{where + ": 'id' must be a string"};
    // Objects and components share one set of ids per file, and emplace refuses a second use. Ids
    // inside a template file belong to that file's own builder and cannot collide with these.
    if (!_ids.byId.emplace(id.get<std::string>(), o).second)
      throw LoadError{where + ": duplicate id '" + id.get<std::string>() + "'"};
  }
  static std::string PathOf(Transform* parent, const std::string& name) {
    // Takes a name instead of an object, so errors can be located before the object exists.
    return parent ? parent->gameObject()->path() + "/" + name : name;
  }
  template <class Read>
  static void Members(const std::string& where, Read&& read) {
    // Puts the object's path in front of an error that so far names just the field.
    try {
      read();
    } catch (LoadError& e) {
      throw LoadError{where + ": " + e.message};
    }
  }
  static void CheckLength(const std::string& where, const char* member, const std::string& value) {
    // The limit counts bytes, so a name with multi-byte UTF-8 characters reaches it with fewer
    // characters.
    if (value.size() > ContentLimits::kNameBytes)
      throw LoadError{where + ": field '" + member + "': longer than the limit of " +
                      std::to_string(ContentLimits::kNameBytes) + " bytes"};
  }
  static LoadError TooDeep(Transform* parent) {
    return LoadError{"objects nest deeper than the limit of " + std::to_string(ContentLimits::kObjectDepth) +
                     " levels (below '" + (parent ? parent->gameObject()->path() : std::string()) + "')"};
  }
  // Bounded: every tree that reaches here was built within the depth limit.
  static int Height(const GameObject* go) {
    int below = 0;
    for (int i = 0; i < go->transform()->childCount(); ++i)
      below = std::max(below, Height(go->transform()->GetChild(i)->gameObject()));
    // A leaf has height 1. A template of height 3 placed at depth 2 therefore reaches level 2 - 1
    // + 3 = 4, the number BuildObject compares with the limit.
    return below + 1;
  }
  std::string _file;
};

bool Parse(std::string_view text, std::string_view fileName, json& out, std::string* error) {
  return detail::ParseContent(text, fileName, out, error);
}

// The kind a file declares; a "kind" that is no string is an error of its own.
std::string KindOf(const json& doc) {
  auto it = doc.find("kind");
  // An absent kind gives an empty string, which the parsers then refuse as the wrong kind of file.
  if (it == doc.end()) return {};
  if (!it->is_string()) throw LoadError{"field 'kind': expected a string, got " + JsonTypeName(*it)};
  return it->get<std::string>();
}

// ------------------------------------------------------------------ writing

class RefCollector final : public FieldVisitor {
 public:
  // Receives what the visited reference fields point at, null excepted. The set belongs to the
  // caller, so one collector can gather over many components.
  std::set<const Object*>& targets;
  explicit RefCollector(std::set<const Object*>& t) : targets(t) {}
  void Value(const char*, bool&) override {}
  void Value(const char*, long long&) override {}
  void Value(const char*, double&) override {}
  void Value(const char*, std::string&) override {}
  void Floats(const char*, float*, int, bool) override {}
  void Reference(const char*, RefSlot s) override {
    if (Object* o = s.get(s.ref)) targets.insert(o);
  }
  void Asset(const char*, AssetRefBase&) override {}
  // Returning true here, and the unchanged size for arrays, leads the visit into nested fields
  // without altering them.
  bool BeginStruct(const char*) override { return true; }
  void EndStruct() override {}
  size_t BeginArray(const char*, size_t n) override { return n; }
  void EndArray() override {}
};

double Tidy(float f) {
  // JSON has no infinity or NaN (they would be written as null, which no float field
  // reads back): keep such values as the largest float of their sign, or 0.
  if (std::isnan(f)) return 0.0;
  if (std::isinf(f)) return f > 0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
  // Shortest decimal that reads back as the same float, so files stay readable.
  char buf[32];
  // 0.1f already reads back from 6 digits, while 16777215 needs 8. Nine digits are enough for any
  // float, so the loop ends with a text that matches.
  for (int prec = 6; prec <= 9; ++prec) {
    std::snprintf(buf, sizeof buf, "%.*g", prec, static_cast<double>(f));
    if (std::strtof(buf, nullptr) == f) break;
  }
  double d = std::strtod(buf, nullptr);
  return d == 0 ? 0.0 : d;  // no "-0"
}

// Builds JSON from visited fields on a stack of unfinished containers. Beginning a struct or array
// pushes a new one; ending it pops it and stores it in the one below. It is meant to be driven
// through NamedWriter, which supplies the names that Pop needs.
class JsonWriter final : public FieldVisitor {
 public:
  JsonWriter(const std::unordered_map<const Object*, std::string>& ids) : _ids(ids) {
    _stack.push_back(json::object());
  }
  // The bottom container is the result once every begin has had its matching end.
  json Result() { return _stack.back(); }

  void Value(const char* n, bool& v) override { Put(n, v); }
  void Value(const char* n, long long& v) override { Put(n, v); }
  void Value(const char* n, double& v) override { Put(n, Tidy(static_cast<float>(v))); }
  void Value(const char* n, std::string& v) override { Put(n, v); }
  void Floats(const char* n, float* v, int count, bool isRotation) override {
    json a = json::array();
    if (isRotation) {
      // Rotations are written as three Euler angles, which the reader tells from a quaternion by
      // their count.
      Vector3 e = Quaternion{v[0], v[1], v[2], v[3]}.eulerAngles();
      // An angle within 0.001 of a full turn is written as 0, so 359.9995 does not show up for
      // what is in effect no rotation.
      for (float f : {e.x, e.y, e.z}) a.push_back(Tidy(std::fabs(f - 360.0f) < 1e-3f ? 0.0f : f));
    } else {
      for (int i = 0; i < count; ++i) a.push_back(Tidy(v[i]));
    }
    Put(n, a);
  }
  void Reference(const char* n, RefSlot s) override {
    Object* o = s.get(s.ref);
    auto it = o ? _ids.find(o) : _ids.end();
    // A target without an id, such as an object outside the written tree, becomes null. Writing
    // its name instead would leave a dangling reference that the reader refuses.
    Put(n, it == _ids.end() ? json(nullptr) : json("@" + it->second));
  }
  void Asset(const char* n, AssetRefBase& a) override { Put(n, a.empty() ? json(nullptr) : json(a.path())); }
  bool BeginStruct(const char*) override {
    _stack.push_back(json::object());
    return true;
  }
  void EndStruct() override { Pop(); }
  size_t BeginArray(const char*, size_t size) override {
    _stack.push_back(json::array());
    return size;
  }
  void EndArray() override { Pop(); }
  void SetNextName(const char* n) { _names.push_back(n ? n : ""); }

 private:
  void Put(const char* n, json v) {
    json& top = _stack.back();
    // Array elements carry no name, so n may be null in that case and is not touched.
    if (top.is_array()) top.push_back(std::move(v));
    else top[n] = std::move(v);
  }
  void Pop() {
    // Moved out before the pop destroys its slot; the container below becomes the new top.
    json v = std::move(_stack.back());
    _stack.pop_back();
    json& top = _stack.back();
    // The last pending name belongs to the container just ended, so it must still be on the list
    // at this point.
    if (top.is_array()) top.push_back(std::move(v));
    else top[_pendingNames.back()] = std::move(v);
  }
  friend class NamedWriter;

 public:
  // Struct and array names are remembered when they begin.
  std::vector<std::string> _pendingNames;

 private:
  const std::unordered_map<const Object*, std::string>& _ids;
  std::vector<json> _stack;
  std::vector<std::string> _names;
};

// Wraps JsonWriter so nested names are tracked without cluttering it.
class NamedWriter final : public FieldVisitor {
 public:
  explicit NamedWriter(JsonWriter& w) : _w(w) {}
  void Value(const char* n, bool& v) override { _w.Value(n, v); }
  void Value(const char* n, long long& v) override { _w.Value(n, v); }
  void Value(const char* n, double& v) override { _w.Value(n, v); }
  void Value(const char* n, std::string& v) override { _w.Value(n, v); }
  void Floats(const char* n, float* v, int c, bool r) override { _w.Floats(n, v, c, r); }
  void Reference(const char* n, RefSlot s) override { _w.Reference(n, s); }
  void Asset(const char* n, AssetRefBase& a) override { _w.Asset(n, a); }
  bool BeginStruct(const char* n) override {
    // A nameless container still adds an entry, which keeps names and containers in step. The
    // empty text is not used, as such a container is appended to an array.
    _w._pendingNames.push_back(n ? n : "");
    return _w.BeginStruct(n);
  }
  void EndStruct() override {
    // Ended first and the name removed after, since Pop reads that name to store the finished
    // object.
    _w.EndStruct();
    _w._pendingNames.pop_back();
  }
  size_t BeginArray(const char* n, size_t s) override {
    _w._pendingNames.push_back(n ? n : "");
    return _w.BeginArray(n, s);
  }
  void EndArray() override {
    _w.EndArray();
    _w._pendingNames.pop_back();
  }

 private:
  JsonWriter& _w;
};

// Runs the same Fields visit as loading does, with a writer in place of the reader, so both sides
// use the same field names.
json WriteFields(Object* o, const std::unordered_map<const Object*, std::string>& ids) {
  JsonWriter w(ids);
  NamedWriter nw(w);
  if (auto* c = dynamic_cast<Component*>(o)) c->Fields(nw);
  else if (auto* a = dynamic_cast<DataAsset*>(o)) a->Fields(nw);
  return w.Result();
}

void CollectTree(const GameObject* go, std::vector<const GameObject*>& out) {
  out.push_back(go);
  for (int i = 0; i < go->transform()->childCount(); ++i) CollectTree(go->transform()->GetChild(i)->gameObject(), out);
}

// Writes an object and its children, leaving out members that hold their default value. Loading
// fills those in again, because a new object starts from the same defaults. The ids must come from
// AssignIds over the whole tree, or references inside it would be written as null.
json WriteObject(const GameObject* go, const std::unordered_map<const Object*, std::string>& ids) {
  json j = json::object();
  j["name"] = go->name();
  if (auto it = ids.find(go); it != ids.end()) j["id"] = it->second;
  if (!go->activeSelf()) j["active"] = false;
  if (go->layer) j["layer"] = go->layer;
  if (!go->tag.empty()) j["tag"] = go->tag;
  Transform* t = go->transform();
  auto vec = [](Vector3 v) { return json::array({Tidy(v.x), Tidy(v.y), Tidy(v.z)}); };
  if (t->localPosition() != Vector3::zero()) j["position"] = vec(t->localPosition());
  if (!(t->localRotation() == Quaternion::identity())) {
    Vector3 e = t->localEulerAngles();
    // The same full-turn rule that JsonWriter applies to rotation fields.
    auto fix = [](float f) { return std::fabs(f - 360.0f) < 1e-3f ? 0.0f : f; };
    j["rotation"] = vec({fix(e.x), fix(e.y), fix(e.z)});
  }
  if (t->localScale() != Vector3::one()) j["scale"] = vec(t->localScale());
  json comps = json::array();
  for (size_t i = 0; i < go->componentCount(); ++i) {
    Component* c = go->componentAt(i);
    // The position, rotation and scale are already written on the object itself, so the Transform
    // gets an entry only when something refers to it and it needs an id.
    if (dynamic_cast<Transform*>(c)) {
      if (auto it = ids.find(c); it != ids.end()) comps.push_back({{"type", "Transform"}, {"id", it->second}});
      continue;
    }
    json cj = json::object();
    cj["type"] = c->typeName();
    if (auto it = ids.find(c); it != ids.end()) cj["id"] = it->second;
    // Reads the component's own flag, not whether it is effectively active in its hierarchy.
    if (!detail::SceneBuilder::EnabledFlag(c)) cj["enabled"] = false;
    json fields = WriteFields(c, ids);
    if (!fields.empty()) cj["fields"] = fields;
    comps.push_back(cj);
  }
  if (!comps.empty()) j["components"] = comps;
  if (t->childCount()) {
    json kids = json::array();
    for (int i = 0; i < t->childCount(); ++i) kids.push_back(WriteObject(t->GetChild(i)->gameObject(), ids));
    j["children"] = kids;
  }
  return j;
}

// Works in two passes: first it gathers whatever the components refer to, then it hands ids to
// those targets. Things nobody refers to get no id, which keeps the file short.
std::unordered_map<const Object*, std::string> AssignIds(const std::vector<const GameObject*>& all) {
  std::set<const Object*> targets;
  RefCollector rc(targets);
  for (const GameObject* go : all)
    for (size_t i = 0; i < go->componentCount(); ++i) go->componentAt(i)->Fields(rc);
  std::unordered_map<const Object*, std::string> ids;
  int n = 0;
  // Numbers follow the tree order, not the order of the pointer set, which depends on addresses
  // and could change from run to run.
  for (const GameObject* go : all) {
    // Name ids after what they point at so files diff well.
    if (targets.count(go)) ids[go] = go->name() + "#" + std::to_string(n++);
    for (size_t i = 0; i < go->componentCount(); ++i) {
      Component* c = go->componentAt(i);
      // The counter is shared and goes up with every id, so equal names stay distinct: two
      // referenced objects named Door get Door#0 and Door#1.
      if (targets.count(c)) ids[c] = go->name() + "." + c->typeName() + "#" + std::to_string(n++);
    }
  }
  return ids;
}

}  // namespace

// Builds the objects of a scene or template file and leaves them dormant, without waking them. On
// failure everything built so far is freed, roots is emptied and error, if given, starts with the
// file name.
bool ParseObjects(std::string_view text, std::string_view fileName, bool expectTemplate,
                  std::vector<GameObject*>& roots, std::string* error) {
  json doc;
  if (!Parse(text, fileName, doc, error)) return false;
  Builder b(fileName);
  try {
    if (!doc.is_object()) throw LoadError{"the file must hold a JSON object"};
    std::string kind = KindOf(doc);
    if (expectTemplate) {
      if (kind != "template" || !doc.contains("root")) throw LoadError{"not a template file (kind \"template\", root)"};
      roots.push_back(b.BuildObject(doc["root"], nullptr, 1));
    } else {
      if (kind != "scene" || !doc.contains("objects") || !doc["objects"].is_array())
        throw LoadError{"not a scene file (kind \"scene\", objects)"};
      for (const json& o : doc["objects"]) roots.push_back(b.BuildObject(o, nullptr, 1));
    }
    // Runs after the last root is built, so references may cross from one root to another. The
    // document is still in scope, as the pending fields require.
    b.ApplyFields();
  } catch (LoadError& e) {
    b.Cleanup();
    roots.clear();
    if (error) *error = std::string(fileName) + ": " + e.message;
    return false;
  } catch (const json::exception& e) {
    // JSON access errors take the same way out as load errors, so no exception of that kind
    // reaches the caller and no half-built object remains.
    b.Cleanup();
    roots.clear();
    if (error) *error = std::string(fileName) + ": " + e.what();
    return false;
  }
  return true;
}

// Creates a data asset of the type the file names and fills its fields. On success the caller
// takes ownership of out; on failure out is null and the partial asset is freed.
bool ParseAsset(std::string_view text, std::string_view fileName, DataAsset*& out, std::string* error) {
  out = nullptr;
  json doc;
  if (!Parse(text, fileName, doc, error)) return false;
  std::unique_ptr<DataAsset> asset;
  try {
    if (!doc.is_object() || KindOf(doc) != "asset" || !doc.contains("type") ||
        !doc["type"].is_string())
      throw LoadError{"not an asset file (kind \"asset\", type)"};
    std::string type = doc["type"].get<std::string>();
    const TypeInfo* info = TypeRegistry::Find(type);
    if (!info || !info->createAsset) throw LoadError{"unknown asset type '" + type + "'"};
    asset = info->createAsset();
    if (doc.contains("fields")) {
      if (!doc["fields"].is_object()) throw LoadError{type + ": 'fields' must be an object"};
      // An asset file has no objects to refer to, so with this empty table an "@id" in its fields
      // fails as dangling, while null is accepted.
      IdTable none;
      JsonReader r(doc["fields"], none);
      try {
        asset->Fields(r);
        r.CheckAllUsed();
      } catch (LoadError& e) {
        throw LoadError{type + ": " + e.message};
      }
    }
  } catch (LoadError& e) {
    if (error) *error = std::string(fileName) + ": " + e.message;
    return false;
  } catch (const json::exception& e) {
    if (error) *error = std::string(fileName) + ": " + e.what();
    return false;
  }
  out = asset.release();
  return true;
}

std::string ContentKind(std::string_view text) {
  json doc;
  // Broken JSON gives an empty kind and no message. LoadObject then goes on to ParseObjects, which
  // parses the text again and reports the actual error.
  if (!Parse(text, "", doc, nullptr) || !doc.is_object()) return {};
  auto it = doc.find("kind");
  return it != doc.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string WriteScene(const std::vector<GameObject*>& roots) {
  std::vector<const GameObject*> all;
  for (auto* r : roots) CollectTree(r, all);
  // Ids are assigned across the roots together, so references between separate trees of the scene
  // survive.
  auto ids = AssignIds(all);
  json doc = json::object();
  doc["kind"] = "scene";
  json objs = json::array();
  for (auto* r : roots) objs.push_back(WriteObject(r, ids));
  doc["objects"] = objs;
  return doc.dump(2) + "\n";
}

std::string WriteTemplate(const GameObject* root) {
  std::vector<const GameObject*> all;
  CollectTree(root, all);
  // Covers this one tree, so a reference that leads out of the template is written as null.
  auto ids = AssignIds(all);
  json doc = json::object();
  doc["kind"] = "template";
  doc["root"] = WriteObject(root, ids);
  return doc.dump(2) + "\n";
}

std::string WriteAsset(const DataAsset* asset) {
  // With no ids to look up, a reference field in an asset is written as null, the one value
  // ParseAsset can read back for it.
  std::unordered_map<const Object*, std::string> none;
  json doc = json::object();
  doc["kind"] = "asset";
  const TypeInfo* t = asset->typeInfo();
  doc["type"] = t ? t->name : "DataAsset";
  // Fields takes the object as mutable because loading uses it too; the writer itself just reads
  // the values it is shown.
  json fields = WriteFields(const_cast<DataAsset*>(asset), none);
  if (!fields.empty()) doc["fields"] = fields;
  return doc.dump(2) + "\n";
}

}  // namespace engine
