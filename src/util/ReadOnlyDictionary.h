#pragma once

#include <cstddef>
#include <unordered_map>
#include <utility>

// A dictionary that can be read but not changed. It has no changing
// operations at all, so a write is a compile error instead of a failure at run
// time. It owns its entries: build the map, then move it in.
template <class K, class V, class Map = std::unordered_map<K, V>>
class ReadOnlyDictionary {
 public:
  ReadOnlyDictionary() = default;
  explicit ReadOnlyDictionary(Map items) : items(std::move(items)) {}

  size_t Count() const { return items.size(); }
  bool ContainsKey(const K& key) const { return items.find(key) != items.end(); }
  bool TryGetValue(const K& key, V& value) const {
    auto it = items.find(key);
    if (it == items.end()) return false;
    value = it->second;
    return true;
  }
  // The value for `key`, or nullptr; for immediate use.
  const V* Find(const K& key) const {
    auto it = items.find(key);
    return it == items.end() ? nullptr : &it->second;
  }

  auto begin() const { return items.cbegin(); }
  auto end() const { return items.cend(); }

 private:
  Map items;
};
