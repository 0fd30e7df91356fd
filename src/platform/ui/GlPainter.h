#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/ui/UiPainter.h"

namespace platform {
class GlProgram;
}

namespace platform::ui {

// Paints draw lists with OpenGL 3.3 (GLSL ES 3.0 compatible shaders) into the
// framebuffer and viewport that are bound: one texture per atlas page,
// updated where the atlas changed, one draw per command. Leaves the state the
// scene renderer expects (depth test and culling on, blending off).
class GlPainter final : public UiPainter {
 public:
  GlPainter();
  ~GlPainter() override;
  GlPainter(const GlPainter&) = delete;
  GlPainter& operator=(const GlPainter&) = delete;

  // Needs a current GL 3.3 context.
  void Paint(const DrawList& list, UiAtlas& atlas, const Vector2& targetSize) override;
  bool Failed() const { return failed; }
  // Forgets its GL objects without deleting them, for when their context is gone.
  void Abandon();
  int TextureUploads() const { return uploads; }

 private:
  bool EnsureResources();
  void UploadPages(UiAtlas& atlas);

  std::unique_ptr<GlProgram> program;
  uint32_t vao = 0;
  uint32_t vertexBuffer = 0;
  uint32_t indexBuffer = 0;
  size_t vertexCapacity = 0;
  size_t indexCapacity = 0;
  int targetUniform = -1;
  int atlasUniform = -1;
  std::vector<uint32_t> textures;
  std::vector<uint32_t> uploadedVersions;
  bool ready = false;
  bool failed = false;
  int uploads = 0;
};

}  // namespace platform::ui
