#pragma once

#include <span>
#include <string_view>

// C++ cannot list an enumeration's names, so an enumeration read from or
// written as text declares its table once, next to the enumeration:
//
//   template <>
//   inline std::span<const EnumName<Fruit>> EnumNames<Fruit>() {
//     static constexpr EnumName<Fruit> Names[] = {{"None", Fruit::None}, {"Apple", Fruit::Apple}};
//     return Names;
//   }
//
// Using text conversion on an enumeration without a table fails to compile.
template <class T>
struct EnumName {
  std::string_view name;
  T value;
};

template <class T>
std::span<const EnumName<T>> EnumNames() {
  static_assert(sizeof(T) == 0, "declare EnumNames<T>() next to the enumeration");
  return {};
}

// The tabled value whose name matches `text` ignoring ASCII case.
template <class T>
bool TryParseEnum(std::string_view text, T& result) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const EnumName<T>& entry : EnumNames<T>()) {
    if (entry.name.size() != text.size()) continue;
    bool same = true;
    for (size_t i = 0; i < text.size() && same; ++i) same = lower(entry.name[i]) == lower(text[i]);
    if (same) {
      result = entry.value;
      return true;
    }
  }
  return false;
}

// The tabled name of `value`, or "" when it has none.
template <class T>
std::string_view EnumToName(T value) {
  for (const EnumName<T>& entry : EnumNames<T>()) {
    if (entry.value == value) return entry.name;
  }
  return {};
}
