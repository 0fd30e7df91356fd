#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace platform::ui {

struct MeshVertex {
  Vector2 position{0.0f};  // canvas units, in the graphic's own space
  Vector2 uv{0.0f};
  PackedColor tint;  // premultiplied, multiplied by the graphic's colour when drawn
  // Keeps its own colour: only the graphic's alpha applies (outlines, emoji).
  bool ownColor = false;
};

// A run of triangles sampling one atlas page.
struct MeshPart {
  int page = 0;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
};

// The triangles of one graphic, rebuilt only when it changes.
class UiMesh {
 public:
  void Clear();
  void AddQuad(int page, const Vector2& min, const Vector2& max, const Vector2& uvMin, const Vector2& uvMax,
               PackedColor tint = {}, bool ownColor = false);
  uint32_t AddVertex(const MeshVertex& vertex);
  void AddTriangle(int page, uint32_t a, uint32_t b, uint32_t c);

  const std::vector<MeshVertex>& Vertices() const { return vertices; }
  const std::vector<uint32_t>& Indices() const { return indices; }
  const std::vector<MeshPart>& Parts() const { return parts; }
  bool Empty() const { return indices.empty(); }

 private:
  void Extend(int page, uint32_t count);
  std::vector<MeshVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<MeshPart> parts;
};

// What a painter draws: screen pixels, origin bottom-left.
struct DrawVertex {
  Vector2 position{0.0f};
  Vector2 uv{0.0f};
  PackedColor color;
  // Normalised depth for depth-tested world canvases; -1 (nearest) otherwise.
  float depth = -1.0f;
};

struct DrawCommand {
  int page = 0;
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  bool clipped = false;
  Rect clip;  // screen pixels
};

struct DrawList {
  std::vector<DrawVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<DrawCommand> commands;
  // Painted against the scene's depth (the world stage), without writing it.
  bool depthTested = false;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
    depthTested = false;
  }
  size_t TriangleCount() const { return indices.size() / 3; }
};

}  // namespace platform::ui
