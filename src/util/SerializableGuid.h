#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "util/Guid.h"

// A GUID held as two unsigned 64-bit words, the form the authoring tools store.
struct SerializableGuid {
  uint64_t low = 0;   // bytes 8..15 of the GUID
  uint64_t high = 0;  // bytes 0..7 of the GUID

  constexpr SerializableGuid() = default;
  constexpr SerializableGuid(uint64_t low, uint64_t high) : low(low), high(high) {}
  explicit SerializableGuid(const Guid& guid);

  static const SerializableGuid Empty;

  Guid ToGuid() const;
  std::string ToString(char format = 'D') const { return ToGuid().ToString(format); }

  // hash(low) * 486187739 + hash(high) in wrapping 32-bit arithmetic, where a
  // 64-bit word hashes to the XOR of its two halves.
  int32_t GetHashCode() const;

  friend bool operator==(const SerializableGuid&, const SerializableGuid&) = default;
};

inline constexpr SerializableGuid SerializableGuid::Empty{};

template <>
struct std::hash<SerializableGuid> {
  size_t operator()(const SerializableGuid& guid) const noexcept {
    return static_cast<size_t>(static_cast<uint32_t>(guid.GetHashCode()));
  }
};
