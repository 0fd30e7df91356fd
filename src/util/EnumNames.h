#pragma once

#include <span>
#include <string_view>

#include "platform/data/EnumNames.h"

// C++ cannot list an enumeration's names, so an enumeration read from or
// written as text declares its table once, next to the enumeration, in the
// form the data layer reads (platform/data/EnumNames.h):
//
//   enum class Fruit { None, Apple };
//   inline constexpr platform::EnumEntry<Fruit> FruitNames[] = {{Fruit::None, "None"}, {Fruit::Apple, "Apple"}};
//   constexpr std::span<const platform::EnumEntry<Fruit>> EnumEntries(Fruit) { return FruitNames; }
//
// Using text conversion on an enumeration without a table fails to compile.

// The tabled value whose name matches `text` ignoring ASCII case.
template <platform::NamedEnum T>
bool TryParseEnum(std::string_view text, T& result) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const platform::EnumEntry<T>& entry : std::span<const platform::EnumEntry<T>>(EnumEntries(T{}))) {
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
template <platform::NamedEnum T>
std::string_view EnumToName(T value) {
  return platform::EnumName(value);
}
