#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Bounds.h"

namespace platform {

// Uniform grid over the ground plane (x, z), rebuilt from scratch every pass
// with a counting sort into hashed buckets. Storage is kept between builds, so
// a steady frame allocates nothing. Items covering too many cells go to an
// "oversized" list that every query visits.
class BroadPhaseGrid {
 public:
  void SetCellSize(float value) { cellSize = value > 0.01f ? value : 0.01f; }
  float CellSize() const { return cellSize; }

  void Build(const std::vector<Bounds>& items);

  // Calls visit(index) for every item that may touch `area`; an index can come
  // more than once, so callers dedupe.
  template <class F>
  void Query(const Bounds& area, F&& visit) const {
    int x0, z0, x1, z1;
    if (CellRange(area, x0, z0, x1, z1)) {
      for (int z = z0; z <= z1; ++z) {
        for (int x = x0; x <= x1; ++x) {
          const uint32_t bucket = Bucket(x, z);
          for (uint32_t k = bucketStarts[bucket]; k < bucketStarts[bucket + 1]; ++k) visit(sorted[k]);
        }
      }
    } else {
      for (uint32_t i = 0; i < itemCount; ++i) visit(i);
      return;
    }
    for (uint32_t i : oversized) visit(i);
  }

 private:
  static constexpr int MaxCellsPerItem = 64;

  // False when the area spans more cells than it is worth walking.
  bool CellRange(const Bounds& b, int& x0, int& z0, int& x1, int& z1) const;
  static uint32_t Hash(int x, int z) {
    return static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
  }
  uint32_t Bucket(int x, int z) const { return Hash(x, z) & bucketMask; }

  struct Entry {
    uint32_t bucket;
    uint32_t item;
  };
  float cellSize = 2.0f;
  uint32_t itemCount = 0;
  uint32_t bucketMask = 0;
  std::vector<Entry> entries;
  std::vector<uint32_t> bucketStarts{0, 0};
  std::vector<uint32_t> sorted;
  std::vector<uint32_t> oversized;
};

}  // namespace platform
