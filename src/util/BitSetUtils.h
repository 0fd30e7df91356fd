#pragma once

#include <cstdint>

// Bit helpers over a plain int or a 16-bit unsigned int held by reference.
// Positions are taken modulo 32 before shifting, so on the 16-bit form
// positions 16 to 31 change nothing and read as clear.
class BitSetUtils {
 public:
  // The unit bits, under the names the rest of the game already uses.
  static constexpr uint32_t one_uint = 1u;    // NOLINT(readability-identifier-naming)
  static constexpr uint16_t one_ushort = 1u;  // NOLINT(readability-identifier-naming)

  static constexpr void SetBit(int32_t& value, int position) {
    value = static_cast<int32_t>(static_cast<uint32_t>(value) | Mask(position));
  }
  static constexpr void ClearBit(int32_t& value, int position) {
    value = static_cast<int32_t>(static_cast<uint32_t>(value) & ~Mask(position));
  }
  static constexpr void ClearAll(int32_t& value) { value = 0; }
  static constexpr bool IsSet(int32_t value, int position) {
    return (static_cast<uint32_t>(value) & Mask(position)) != 0;
  }

  static constexpr void SetBit(uint16_t& value, int position) {
    value = static_cast<uint16_t>(value | static_cast<uint16_t>(ShortMask(position)));
  }
  static constexpr void ClearBit(uint16_t& value, int position) {
    value = static_cast<uint16_t>(value & static_cast<uint16_t>(~ShortMask(position)));
  }
  static constexpr void ClearAll(uint16_t& value) { value = 0; }
  static constexpr bool IsSet(uint16_t value, int position) {
    return (value & static_cast<uint16_t>(ShortMask(position))) != 0;
  }

 private:
  static constexpr uint32_t Mask(int position) { return one_uint << (static_cast<unsigned>(position) & 31u); }
  // Shifted in 32 bits, then cut to 16: bits 16..31 fall off.
  static constexpr uint32_t ShortMask(int position) {
    return static_cast<uint32_t>(one_ushort) << (static_cast<unsigned>(position) & 31u);
  }
};
