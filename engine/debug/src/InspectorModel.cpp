/*
 * Turns an object's field list into flat rows for the inspector and writes a single edited row
 * back. Read runs a FieldWalk that appends a row per visited field; Apply runs a second walk over
 * the same fields that counts up to the chosen index and stores the value there. Both walks must
 * count fields in step, so each visitor method either makes a row or calls Writing() exactly once.
 * Rows are rebuilt after an edit, which makes earlier references into them invalid.
 */
#include <engine/debug/InspectorModel.h>

#include <engine/core/Assets.h>
#include <engine/core/Component.h>
#include <engine/core/Fields.h>
#include <engine/core/GameObject.h>
#include <engine/math/Quaternion.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

// Matches anywhere in the name and ignores case, so "_skyTint" counts. The unsigned char parameter
// matters because tolower is undefined for negative char values.
bool LooksLikeColour(std::string_view name) {
  std::string lower(name);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("color") != std::string::npos || lower.find("colour") != std::string::npos ||
         lower.find("tint") != std::string::npos;
}

std::string Describe(Object* o) {
  if (!o) return "None";
  // A component is shown through its owner: a Door on the object Gate reads "Gate (Door)".
  if (auto* c = dynamic_cast<Component*>(o)) return c->gameObject()->name() + " (" + c->typeName() + ")";
  return o->name().empty() ? "(unnamed)" : o->name();
}

// One walk over the field list serves both reading and writing, so that a row's index always
// names the same field in both: the writer counts rows exactly as the reader made them.
class FieldWalk final : public FieldVisitor {
 public:
  // Reading: fills `rows`.
  explicit FieldWalk(std::vector<FieldRow>& rows) : _rows(&rows) {}
  // Writing: puts `value` into row `target`.
  FieldWalk(size_t target, const FieldValue& value) : _target(target), _value(&value) {}

  bool wrote() const { return _wrote; }

  void Value(const char* name, bool& v) override {
    if (FieldRow* r = Row(name, FieldKind::Bool)) r->value.boolean = v;
    else if (Writing()) v = _value->boolean;
  }
  void Value(const char* name, long long& v) override {
    if (FieldRow* r = Row(name, FieldKind::Int)) r->value.integer = v;
    else if (Writing()) v = _value->integer;
  }
  void Value(const char* name, double& v) override {
    if (FieldRow* r = Row(name, FieldKind::Float)) r->value.number = v;
    else if (Writing()) v = _value->number;
  }
  void Value(const char* name, std::string& v) override {
    if (FieldRow* r = Row(name, FieldKind::String)) r->value.text = v;
    else if (Writing()) v = _value->text;
  }
  void Floats(const char* name, float* v, int n, bool isRotation) override {
    // Rotation is tested first, since a quaternion also has four floats and could carry a
    // colour-like name.
    FieldKind kind = isRotation ? FieldKind::Rotation
                     : (n == 4 && LooksLikeColour(EffectiveName(name))) ? FieldKind::Color
                                                                        : FieldKind::Vector;
    if (FieldRow* r = Row(name, kind)) {
      // A rotation is stored as four floats but edited as three angles, so the row's count differs
      // from n.
      r->count = isRotation ? 3 : n;
      if (isRotation) {
        Vector3 e = Quaternion(v[0], v[1], v[2], v[3]).eulerAngles();
        // + 0 shows a negative zero as 0.
        r->value.floats[0] = e.x + 0.0f;
        r->value.floats[1] = e.y + 0.0f;
        r->value.floats[2] = e.z + 0.0f;
      } else {
        // FieldValue::floats holds four entries, so n must not exceed 4.
        std::copy(v, v + n, r->value.floats);
      }
    } else if (Writing()) {
      if (isRotation) {
        // Only the edited row goes through Euler angles; other rotations keep their exact
        // quaternion.
        Quaternion q = Quaternion::Euler(_value->floats[0], _value->floats[1], _value->floats[2]);
        v[0] = q.x;
        v[1] = q.y;
        v[2] = q.z;
        v[3] = q.w;
      } else {
        std::copy(_value->floats, _value->floats + n, v);
      }
    }
  }
  void Reference(const char* name, RefSlot slot) override {
    if (FieldRow* r = Row(name, FieldKind::Reference)) {
      r->readOnly = true;
      r->value.text = Describe(slot.get(slot.ref));
    } else {
      Writing();  // counted, never written
    }
  }
  void Asset(const char* name, AssetRefBase& asset) override {
    if (FieldRow* r = Row(name, FieldKind::Asset)) {
      r->readOnly = true;
      r->value.text = asset.empty() ? "None" : asset.path();
    } else {
      Writing();
    }
  }
  bool BeginStruct(const char* name) override {
    // The group itself takes a row, so the writer must count it too, or every later index would be
    // off by one.
    if (!Row(name, FieldKind::Struct)) Writing();
    Push(name);
    return true;
  }
  void EndStruct() override { _scopes.pop_back(); }
  size_t BeginArray(const char* name, size_t currentSize) override {
    size_t size = currentSize;
    if (FieldRow* r = Row(name, FieldKind::Array)) {
      r->count = static_cast<int>(currentSize);
      r->value.integer = static_cast<long long>(currentSize);
    } else if (Writing()) {
      // A negative count becomes 0. The returned size may change how many elements are visited
      // next, but the target row is already behind the counter, so the shift cannot cause a second
      // write.
      size = static_cast<size_t>(std::max(0LL, _value->integer));
    }
    Push(name);
    return size;
  }
  void EndArray() override { _scopes.pop_back(); }

 private:
  // One open struct or array; the stack's size is the depth given to new rows.
  struct Scope {
    std::string path;
    std::string name;  // for the colour guess on unnamed elements
    int nextElement = 0;
  };

  std::string_view EffectiveName(const char* name) const {
    // Unnamed elements borrow the name of the enclosing scope, so four-float elements of an array
    // "_tints" are shown as colours.
    if (name) return name;
    return _scopes.empty() ? std::string_view() : std::string_view(_scopes.back().name);
  }

  // The label and path a field gets from where the walk is now.
  void NameNext(const char* name, std::string& label, std::string& path) {
    const std::string parent = _scopes.empty() ? std::string() : _scopes.back().path;
    if (name) {
      label = name;
      path = parent.empty() ? label : parent + "." + label;
    } else {
      // The third unnamed element in "_lanes" gets label "[2]" and path "_lanes[2]"; a member
      // "_width" inside it then becomes "_lanes[2]._width".
      int index = _scopes.empty() ? 0 : _scopes.back().nextElement++;
      label = "[" + std::to_string(index) + "]";
      path = parent + label;
    }
  }

  // Reading: a new row for the field. Writing: null (the caller then asks Writing()).
  FieldRow* Row(const char* name, FieldKind kind) {
    if (!_rows) return nullptr;
    // The returned pointer is good only until the next row is added, as the vector may then move
    // its storage.
    FieldRow& r = _rows->emplace_back();
    NameNext(name, r.label, r.path);
    r.kind = kind;
    r.depth = static_cast<int>(_scopes.size());
    _lastPath = r.path;
    return &r;
  }

  // Writing: counts the field and says whether it is the one to write.
  bool Writing() {
    if (_rows) return false;
    // Compare before counting: _row is the index of the field being visited, and it advances
    // whether or not it is the target.
    bool hit = _row == _target;
    ++_row;
    if (hit) _wrote = true;
    return hit;
  }

  void Push(const char* name) {
    Scope s;
    // When reading, Row has just named this group. Calling NameNext again would advance the
    // element counter twice and number the elements 0, 2, 4, so the saved path is reused.
    if (_rows) {
      s.path = _lastPath;
    } else {
      std::string label;
      NameNext(name, label, s.path);
    }
    // Must run before the push, because an unnamed group takes its name from the scope that is
    // still on top.
    s.name = std::string(EffectiveName(name));
    _scopes.push_back(std::move(s));
  }

  std::vector<FieldRow>* _rows = nullptr;
  size_t _target = 0;
  const FieldValue* _value = nullptr;
  size_t _row = 0;
  bool _wrote = false;
  std::string _lastPath;
  std::vector<Scope> _scopes;
};

}  // namespace

// Each Bind clears the other reference, so at most one target is set.
void InspectorModel::Bind(Component* component) {
  _component.Reset(component);
  _asset.Reset();
  Read();
}

void InspectorModel::Bind(DataAsset* asset) {
  _asset.Reset(asset);
  _component.Reset();
  Read();
}

bool InspectorModel::bound() const { return Target() != nullptr; }

Object* InspectorModel::Target() const {
  if (Component* c = _component.get()) return c;
  return _asset.get();
}

bool InspectorModel::Refresh() {
  Read();
  return bound();
}

// Rows are cleared first, so a target that is gone leaves an empty list.
void InspectorModel::Read() {
  _rows.clear();
  FieldWalk walk(_rows);
  if (Component* c = _component.get()) c->Fields(walk);
  else if (DataAsset* a = _asset.get()) a->Fields(walk);
}

int InspectorModel::IndexOf(std::string_view path) const {
  for (size_t i = 0; i < _rows.size(); ++i)
    if (_rows[i].path == path) return static_cast<int>(i);
  return -1;
}

// The index refers to the rows of the last read, so the target's field layout must not have
// changed since then.
bool InspectorModel::Apply(size_t index, const FieldValue& value) {
  if (!bound() || index >= _rows.size() || _rows[index].readOnly || _rows[index].kind == FieldKind::Struct) return false;
  FieldWalk walk(index, value);
  if (Component* c = _component.get()) c->Fields(walk);
  else _asset.get()->Fields(walk);
  // Reading comes after the write has finished, so `value` may even refer to an entry of rows().
  // The new rows show what the field really holds now, such as a rotation's recomputed angles.
  Read();
  return walk.wrote();
}

}  // namespace engine
