#pragma once
// A string-keyed map that remembers insertion order. The module configuration is
// read and written in file order, and a repeated key must keep its first place.
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace NerrinPlugin::Launcher {

template <class V>
class OrderedMap {
 public:
  using Entry = std::pair<std::string, V>;

  /// The value under key, or nullptr.
  const V* Find(std::string_view key) const {
    for (const Entry& e : _entries)
      if (e.first == key) return &e.second;
    return nullptr;
  }
  /// Replaces the value of an existing key in place; a new key goes last.
  void Set(std::string key, V value) {
    for (Entry& e : _entries) {
      if (e.first == key) {
        e.second = std::move(value);
        return;
      }
    }
    _entries.emplace_back(std::move(key), std::move(value));
  }
  std::size_t Size() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

  auto begin() const { return _entries.begin(); }
  auto end() const { return _entries.end(); }

  friend bool operator==(const OrderedMap&, const OrderedMap&) = default;

 private:
  std::vector<Entry> _entries;
};

}  // namespace NerrinPlugin::Launcher
