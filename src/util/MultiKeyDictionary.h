#pragma once

#include <cstddef>
#include <unordered_map>

// A dictionary keyed by two keys: a dictionary of dictionaries.
//   MultiKeyDictionary<int, std::string, float> table;
//   table[zone]["speed"] = 1.5f;
template <class K1, class K2, class V>
class MultiKeyDictionary {
 public:
  using Inner = std::unordered_map<K2, V>;

  // The inner dictionary for `key`, created empty on first access.
  Inner& operator[](const K1& key) { return items[key]; }

  bool ContainsKey(const K1& key) const { return items.find(key) != items.end(); }
  bool ContainsKey(const K1& key1, const K2& key2) const { return Find(key1, key2) != nullptr; }

  bool TryGetValue(const K1& key1, const K2& key2, V& value) const {
    const V* found = Find(key1, key2);
    if (found == nullptr) return false;
    value = *found;
    return true;
  }
  // The value under both keys, or nullptr; for immediate use.
  const V* Find(const K1& key1, const K2& key2) const {
    auto outer = items.find(key1);
    if (outer == items.end()) return nullptr;
    auto inner = outer->second.find(key2);
    return inner == outer->second.end() ? nullptr : &inner->second;
  }
  V* Find(const K1& key1, const K2& key2) {
    return const_cast<V*>(static_cast<const MultiKeyDictionary&>(*this).Find(key1, key2));
  }

  bool Remove(const K1& key1, const K2& key2) {
    auto outer = items.find(key1);
    return outer != items.end() && outer->second.erase(key2) > 0;
  }
  bool Remove(const K1& key) { return items.erase(key) > 0; }
  void Clear() { items.clear(); }

  // Number of first keys.
  size_t Count() const { return items.size(); }

  auto begin() { return items.begin(); }
  auto end() { return items.end(); }
  auto begin() const { return items.cbegin(); }
  auto end() const { return items.cend(); }

 private:
  std::unordered_map<K1, Inner> items;
};
