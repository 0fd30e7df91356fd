/*
 * Converts a GUID's 16-byte image to two integers and back, using shifts so that the result does
 * not depend on the machine's byte order.
 */
#include "util/GuidUtils.h"

namespace {

uint64_t ReadLittleEndian(const Guid::Bytes& bytes, size_t offset) {
  uint64_t word = 0;
  // Widened before the shift, because a byte promoted to int cannot be shifted by up to 56.
  for (size_t i = 0; i < 8; ++i) word |= static_cast<uint64_t>(bytes[offset + i]) << (8 * i);
  return word;
}

void WriteLittleEndian(Guid::Bytes& bytes, size_t offset, uint64_t word) {
  for (size_t i = 0; i < 8; ++i) bytes[offset + i] = static_cast<uint8_t>(word >> (8 * i));
}

}  // namespace

void GuidUtils::GuidTo2Int64(const Guid& guid, uint64_t& x, uint64_t& y) {
  const Guid::Bytes& bytes = guid.ToByteArray();
  x = ReadLittleEndian(bytes, 8);
  y = ReadLittleEndian(bytes, 0);
}

Guid GuidUtils::GuidFrom2Int64(uint64_t x, uint64_t y) {
  Guid::Bytes bytes{};
  WriteLittleEndian(bytes, 0, y);
  WriteLittleEndian(bytes, 8, x);
  return Guid(bytes);
}
