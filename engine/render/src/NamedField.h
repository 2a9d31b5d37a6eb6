#pragma once
// Enumerations written by name in content files ("kind": "box"), so files stay readable
// and survive reordering of the enumeration.
#include <engine/core/Fields.h>

#include <string>

namespace engine::detail {

template <class E>
struct EnumName {
  E value;
  const char* name;
};

/// Visits `value` as its name. A name outside the table leaves `value` alone and, when
/// `unknown` is given, is kept there for the owner to report (cleared on a good name).
template <class E, size_t N>
void NamedField(FieldVisitor& f, const char* field, E& value, const EnumName<E> (&table)[N],
                std::string* unknown = nullptr) {
  std::string text;
  for (const auto& e : table)
    if (e.value == value) text = e.name;
  if (unknown && !unknown->empty()) text = *unknown;
  const std::string before = text;
  f(field, text);
  if (text == before && (!unknown || unknown->empty())) return;
  for (const auto& e : table)
    if (text == e.name) {
      value = e.value;
      if (unknown) unknown->clear();
      return;
    }
  if (unknown) *unknown = text;
}

}  // namespace engine::detail
