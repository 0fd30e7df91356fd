#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

// 32 flags in one int: zone unlock and visit sets (bit = zone number), the
// occupied visit slots and reserved eat points of an enclosure. Positions are
// taken modulo 32, so SetBit(33) sets bit 1 and SetBit(-1) sets bit 31.
class BitSet32 {
 public:
  constexpr BitSet32() = default;
  constexpr explicit BitSet32(int32_t set) : set(set) {}

  constexpr int32_t Value() const { return set; }

  constexpr void SetBit(int position) { set = static_cast<int32_t>(static_cast<uint32_t>(set) | Mask(position)); }
  constexpr void SetBit(int position, bool state) {
    if (state) {
      SetBit(position);
    } else {
      ClearBit(position);
    }
  }
  constexpr void ClearBit(int position) { set = static_cast<int32_t>(static_cast<uint32_t>(set) & ~Mask(position)); }
  constexpr void ClearAll() { set = 0; }
  constexpr bool IsSet(int position) const { return (static_cast<uint32_t>(set) & Mask(position)) != 0; }
  constexpr bool operator[](int position) const { return IsSet(position); }

  // The value with all 32 bits set.
  static constexpr int32_t AllSet() { return -1; }

  friend constexpr bool operator==(BitSet32, BitSet32) = default;

 private:
  static constexpr uint32_t Mask(int position) { return 1u << (static_cast<unsigned>(position) & 31u); }

  int32_t set = 0;
};

// Stored form {"set": int}.
void to_json(nlohmann::json& json, const BitSet32& bits);
void to_json(nlohmann::ordered_json& json, const BitSet32& bits);
void from_json(const nlohmann::json& json, BitSet32& bits);
void from_json(const nlohmann::ordered_json& json, BitSet32& bits);
