#pragma once

#include <span>
#include <string_view>
#include <type_traits>

namespace platform {

template <class E>
struct EnumEntry {
  E value;
  std::string_view name;
};

// An enumeration is named when a function `EnumEntries(E)` returning its table
// is found by argument lookup: a free function next to the enum, or a hidden
// friend of the class that nests it.
//
//   enum class Kind { A, B };
//   inline constexpr platform::EnumEntry<Kind> KindNames[] = {{Kind::A, "A"}, {Kind::B, "B"}};
//   constexpr std::span<const platform::EnumEntry<Kind>> EnumEntries(Kind) { return KindNames; }
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { EnumEntries(e) } -> std::convertible_to<std::span<const EnumEntry<E>>>;
};

// The name of `value`, or empty when the table has none for it.
template <NamedEnum E>
constexpr std::string_view EnumName(E value) {
  for (const EnumEntry<E>& entry : std::span<const EnumEntry<E>>(EnumEntries(E{}))) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// Case-sensitive, as written.
template <NamedEnum E>
constexpr bool TryParseEnum(std::string_view name, E& out) {
  for (const EnumEntry<E>& entry : std::span<const EnumEntry<E>>(EnumEntries(E{}))) {
    if (entry.name == name) {
      out = entry.value;
      return true;
    }
  }
  return false;
}

}  // namespace platform
