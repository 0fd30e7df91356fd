#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// A 128-bit identifier kept as its 16-byte memory image, laid out like the
// usual GUID structure (a 32-bit, two 16-bit and eight 8-bit fields, the
// multi-byte fields little-endian), so texts and foldings match other tools.
class Guid {
 public:
  using Bytes = std::array<uint8_t, 16>;

  constexpr Guid() = default;
  constexpr explicit Guid(const Bytes& bytes) : bytes(bytes) {}

  // A fresh random (version 4) GUID from the system's entropy source; never
  // from the seeded game generator, so identifiers differ between runs.
  static Guid NewGuid();
  static const Guid Empty;

  // Standard texts, lowercase hex: 'N' (32 digits), 'D' (8-4-4-4-12, the
  // default), 'B' ({D}), 'P' ((D)), 'X' ({0x........,0x....,0x....,{0x..,...}}).
  // Any other format letter falls back to 'D'.
  std::string ToString(char format = 'D') const;
  // Reads the 'N', 'D', 'B' and 'P' texts, hex digits in either case.
  static bool TryParse(std::string_view text, Guid& result);

  const Bytes& ToByteArray() const { return bytes; }
  bool IsEmpty() const { return *this == Empty; }

  friend bool operator==(const Guid&, const Guid&) = default;

 private:
  Bytes bytes{};
};

inline constexpr Guid Guid::Empty{};

template <>
struct std::hash<Guid> {
  size_t operator()(const Guid& guid) const noexcept;
};
