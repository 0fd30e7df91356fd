/*
 * Converts a Guid to two stored words and back through GuidUtils, and folds those words into a
 * 32-bit hash.
 */
#include "util/SerializableGuid.h"

#include "util/GuidUtils.h"

namespace {

uint32_t HashWord(uint64_t word) { return static_cast<uint32_t>(word) ^ static_cast<uint32_t>(word >> 32); }

}  // namespace

SerializableGuid::SerializableGuid(const Guid& guid) { GuidUtils::GuidTo2Int64(guid, low, high); }

// Same argument order as in the constructor; swapping it would exchange the GUID's halves.
Guid SerializableGuid::ToGuid() const { return GuidUtils::GuidFrom2Int64(low, high); }

int32_t SerializableGuid::GetHashCode() const {
  // Unsigned arithmetic wraps without undefined behaviour.
  return static_cast<int32_t>(HashWord(low) * 486187739u + HashWord(high));
}
