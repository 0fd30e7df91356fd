/*
 * Collects the vertices and indices of one graphic and groups the indices into runs that share an
 * atlas page. Both ways of adding triangles go through Extend, which keeps the runs in step with
 * the index list.
 */
#include "platform/ui/UiMesh.h"

namespace platform::ui {

void UiMesh::Clear() {
  vertices.clear();
  indices.clear();
  parts.clear();
}

// Call before pushing the indices, since a new run starts at the current end of the list. Two
// quads on page 0 and then a triangle on page 1 give runs of 12 indices from 0 and 3 from 12.
void UiMesh::Extend(int page, uint32_t count) {
  if (parts.empty() || parts.back().page != page) {
    parts.push_back({page, static_cast<uint32_t>(indices.size()), 0});
  }
  parts.back().indexCount += count;
}

uint32_t UiMesh::AddVertex(const MeshVertex& vertex) {
  vertices.push_back(vertex);
  return static_cast<uint32_t>(vertices.size() - 1);
}

void UiMesh::AddTriangle(int page, uint32_t a, uint32_t b, uint32_t c) {
  Extend(page, 3);
  indices.push_back(a);
  indices.push_back(b);
  indices.push_back(c);
}

void UiMesh::AddQuad(int page, const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
                     PackedColor tint, bool ownColor) {
  // Taken before the four corners are pushed, so it is the index of the first one. They go round
  // from min, and both triangles share the min–max diagonal.
  const auto base = static_cast<uint32_t>(vertices.size());
  vertices.push_back({min, uvMin, tint, ownColor});
  vertices.push_back({{max.x, min.y}, {uvMax.x, uvMin.y}, tint, ownColor});
  vertices.push_back({max, uvMax, tint, ownColor});
  vertices.push_back({{min.x, max.y}, {uvMin.x, uvMax.y}, tint, ownColor});
  Extend(page, 6);
  indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

}  // namespace platform::ui
