#pragma once
// The inspector's view of one component's (or data asset's) editor fields, with no GUI in it:
// a flat list of rows in field order that a panel draws, and edits written back through the
// same field list that loading and cloning use.
#include <engine/core/Object.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Component;
class DataAsset;

enum class FieldKind {
  Bool,
  Int,        ///< Integers and enums (enums show their number).
  Float,      ///< float and double.
  String,
  Vector,     ///< 2 to 4 floats.
  Color,      ///< 4 floats in 0..1; told apart from Vector4 by a field name with "color"/"colour"/"tint".
  Rotation,   ///< A quaternion shown and edited as Euler degrees (Z, then X, then Y).
  Reference,  ///< Read-only: the target's name, or "None".
  Asset,      ///< Read-only: the content path, or "None".
  Struct,     ///< A group; its members follow one level deeper.
  Array,      ///< `count` elements follow one level deeper; editing `integer` resizes it.
};

/// One value as the inspector shows it; only the members of the row's kind are used.
struct FieldValue {
  bool boolean = false;
  long long integer = 0;   ///< Int, and the element count of an Array.
  double number = 0;       ///< Float.
  std::string text;        ///< String, Reference, Asset.
  float floats[4] = {0, 0, 0, 0};  ///< Vector, Color, Rotation (Euler degrees in 0..2).
};

struct FieldRow {
  std::string path;   ///< "_speed", "_lanes[2]._width": unique within the target.
  std::string label;  ///< "_width", or "[2]" for an array element.
  FieldKind kind = FieldKind::Int;
  int depth = 0;      ///< 0 for the target's own fields.
  int count = 0;      ///< Floats of a Vector/Color/Rotation; elements of an Array.
  bool readOnly = false;
  FieldValue value;
};

class InspectorModel {
 public:
  /// Shows `component`'s fields (null clears); reads them at once.
  void Bind(Component* component);
  void Bind(DataAsset* asset);
  /// Re-reads the fields; false (and no rows) once the target is gone.
  bool Refresh();
  bool bound() const;

  const std::vector<FieldRow>& rows() const { return _rows; }
  /// Row index of a path, or -1.
  int IndexOf(std::string_view path) const;

  /// Writes `value` into the field of row `index`, then re-reads every row (an array resize
  /// changes the rows after it). False for read-only rows, a bad index or a lost target.
  bool Apply(size_t index, const FieldValue& value);

 private:
  void Read();
  Object* Target() const;

  Ref<Component> _component;
  Ref<DataAsset> _asset;
  std::vector<FieldRow> _rows;
};

}  // namespace engine
