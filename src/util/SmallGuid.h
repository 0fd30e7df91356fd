#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json_fwd.hpp>

#include "util/Guid.h"

// The 32-bit identifier of a site, zone or unlock step. Its integer value keys
// configuration lookups and saved dictionaries; only uniqueness within the
// game's data matters.
class SmallGuid {
 public:
  constexpr SmallGuid() = default;
  constexpr explicit SmallGuid(int32_t value) : value(value) {}
  // Folds a 128-bit GUID to 32 bits: the XOR of its four little-endian
  // 32-bit words, the same folding as the common GUID hash.
  explicit SmallGuid(const Guid& guid);

  static const SmallGuid Empty;

  constexpr int32_t Value() const { return value; }
  constexpr bool IsEmpty() const { return value == 0; }

  friend constexpr bool operator==(SmallGuid, SmallGuid) = default;

 private:
  int32_t value = 0;
};

inline constexpr SmallGuid SmallGuid::Empty{};

template <>
struct std::hash<SmallGuid> {
  size_t operator()(SmallGuid guid) const noexcept { return std::hash<int32_t>{}(guid.Value()); }
};

// Stored form {"value": int}.
void to_json(nlohmann::json& json, const SmallGuid& guid);
void to_json(nlohmann::ordered_json& json, const SmallGuid& guid);
void from_json(const nlohmann::json& json, SmallGuid& guid);
void from_json(const nlohmann::ordered_json& json, SmallGuid& guid);
