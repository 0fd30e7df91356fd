#include "platform/physics/BroadPhaseGrid.h"

#include <cmath>

namespace platform {

bool BroadPhaseGrid::CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) const {
  const float inv = 1.0f / cellSize;
  const float fx0 = std::floor(b.min.x * inv);
  const float fz0 = std::floor(b.min.z * inv);
  const float fx1 = std::floor(b.max.x * inv);
  const float fz1 = std::floor(b.max.z * inv);
  // Also refuses non-finite or absurdly far bounds before they reach an int.
  if (!((fx1 - fx0 + 1.0f) * (fz1 - fz0 + 1.0f) <= static_cast<float>(MaxCellsPerItem))) return false;
  if (std::fabs(fx0) > 1e8f || std::fabs(fz0) > 1e8f) return false;
  x0 = static_cast<int>(fx0);
  z0 = static_cast<int>(fz0);
  x1 = static_cast<int>(fx1);
  z1 = static_cast<int>(fz1);
  return true;
}

void BroadPhaseGrid::Build(const std::vector<Bounds>& items) {
  itemCount = static_cast<uint32_t>(items.size());
  entries.clear();
  oversized.clear();
  int x0, z0, x1, z1;
  for (uint32_t i = 0; i < itemCount; ++i) {
    if (!CellRange(items[i], x0, z0, x1, z1)) {
      oversized.push_back(i);
      continue;
    }
    for (int z = z0; z <= z1; ++z) {
      for (int x = x0; x <= x1; ++x) entries.push_back({Hash(x, z), i});
    }
  }
  uint32_t bucketCount = 64;
  while (bucketCount < entries.size() * 2) bucketCount *= 2;
  bucketMask = bucketCount - 1;
  bucketStarts.assign(bucketCount + 1, 0);
  for (Entry& e : entries) {
    e.bucket &= bucketMask;
    ++bucketStarts[e.bucket + 1];
  }
  for (uint32_t b = 0; b < bucketCount; ++b) bucketStarts[b + 1] += bucketStarts[b];
  sorted.resize(entries.size());
  // Fill from the back so each bucket's run keeps item order; afterwards entry
  // b + 1 holds the start of bucket b, so shift the table down by one.
  for (size_t k = entries.size(); k-- > 0;) {
    const Entry& e = entries[k];
    sorted[--bucketStarts[e.bucket + 1]] = e.item;
  }
  for (uint32_t b = 0; b < bucketCount; ++b) bucketStarts[b] = bucketStarts[b + 1];
  bucketStarts[bucketCount] = static_cast<uint32_t>(entries.size());
}

}  // namespace platform
