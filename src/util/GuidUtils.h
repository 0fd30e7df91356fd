#pragma once

#include <cstdint>

#include "util/Guid.h"

// Splits a GUID into two 64-bit words and back, so a serializer that only
// knows integers can store it.
class GuidUtils {
 public:
  // x = bytes 8..15 of the GUID's image as a little-endian word, y = bytes 0..7.
  static void GuidTo2Int64(const Guid& guid, uint64_t& x, uint64_t& y);
  // The GUID whose first 8 bytes are y and last 8 bytes are x.
  static Guid GuidFrom2Int64(uint64_t x, uint64_t y);
};
