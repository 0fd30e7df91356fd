/*
 * Packs 64 flags into one signed integer, changing and testing them through a one-bit mask on the
 * unsigned form of the word.
 */
#pragma once

#include <cstdint>

#include <nlohmann/json_fwd.hpp>

// The 64-bit twin of BitSet32; positions are taken modulo 64.
class BitSet64 {
 public:
  constexpr BitSet64() = default;
  // Takes a whole word, not a position: BitSet64(3) has bits 0 and 1 set.
  constexpr explicit BitSet64(int64_t set) : set(set) {}

  constexpr int64_t Value() const { return set; }

  constexpr void SetBit(int position) { set = static_cast<int64_t>(static_cast<uint64_t>(set) | Mask(position)); }
  constexpr void SetBit(int position, bool state) {
    if (state) {
      SetBit(position);
    } else {
      ClearBit(position);
    }
  }
  constexpr void ClearBit(int position) { set = static_cast<int64_t>(static_cast<uint64_t>(set) & ~Mask(position)); }
  constexpr void ClearAll() { set = 0; }
  constexpr bool IsSet(int position) const { return (static_cast<uint64_t>(set) & Mask(position)) != 0; }
  constexpr bool operator[](int position) const { return IsSet(position); }

  friend constexpr bool operator==(BitSet64, BitSet64) = default;

 private:
  // The 1 must be 64 bits wide, since shifting a 32-bit one by 32 or more is undefined. Position
  // 65 gives 65 & 63 = 1, so the mask is 2; position -1 converts to all ones and selects bit 63.
  static constexpr uint64_t Mask(int position) { return uint64_t{1} << (static_cast<unsigned>(position) & 63u); }

  int64_t set = 0;
};

// Stored form {"set": long}.
void to_json(nlohmann::json& json, const BitSet64& bits);
void to_json(nlohmann::ordered_json& json, const BitSet64& bits);
void from_json(const nlohmann::json& json, BitSet64& bits);
void from_json(const nlohmann::ordered_json& json, BitSet64& bits);
