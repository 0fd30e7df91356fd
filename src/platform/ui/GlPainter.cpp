/*
 * Draws a list of UI commands with OpenGL, keeping one texture per atlas page. A paint that has
 * commands first makes sure the program, vertex array and buffers exist, then brings the textures
 * up to date with the atlas, refills both buffers and draws the commands in list order. That order
 * decides what covers what, since nothing here writes depth. The textures and uploadedVersions
 * vectors run in parallel, indexed by page, and uploading also clears the atlas pages' dirty
 * marks.
 */
#include "platform/ui/GlPainter.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/GlProgram.h"

namespace platform::ui {

namespace {

// Positions are in target pixels from the bottom left: x = 200 on a target 800 wide becomes 200 /
// 800 * 2 - 1 = -0.5. With w fixed at 1, aDepth must already be a normalised device depth.
constexpr const char* VertexSource = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aDepth;
uniform vec2 uTargetSize;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = vec4(aPosition / uTargetSize * 2.0 - 1.0, aDepth, 1.0);
}
)";

// Texels and colours are premultiplied.
constexpr const char* FragmentSource = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uAtlas;
layout(location = 0) out vec4 oColor;
void main() {
  oColor = texture(uAtlas, vUv) * vColor;
}
)";

}  // namespace

GlPainter::GlPainter() = default;

// The context that owns these objects must be current here. Before a successful setup, or after
// Abandon, ready is false and this body makes no GL calls.
GlPainter::~GlPainter() {
  if (!ready) return;
  if (!textures.empty()) glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
  const GLuint buffers[] = {vertexBuffer, indexBuffer};
  glDeleteBuffers(2, buffers);
  glDeleteVertexArrays(1, &vao);
}

// Returns to the unbuilt state, so the next paint creates everything again in the context current
// then. Clearing failed gives the shaders another try there.
void GlPainter::Abandon() {
  ready = false;
  failed = false;
  // The program belonged to the old context; deleting it in whatever context
  // is current now could free someone else's.
  if (program) program->Abandon();
  program.reset();
  // With no textures left, the next upload sends whole pages, even those the atlas considers
  // clean.
  textures.clear();
  uploadedVersions.clear();
  vao = vertexBuffer = indexBuffer = 0;
  vertexCapacity = indexCapacity = 0;
}

// A failed build is remembered, so broken shaders are compiled and logged once instead of on every
// paint.
bool GlPainter::EnsureResources() {
  if (ready) return true;
  if (failed) return false;
  program = std::make_unique<GlProgram>();
  std::string error;
  if (!program->TryBuild(VertexSource, FragmentSource, error)) {
    Log::Error("UI shaders: " + error);
    failed = true;
    return false;
  }
  targetUniform = program->Uniform("uTargetSize");
  atlasUniform = program->Uniform("uAtlas");
  glGenVertexArrays(1, &vao);
  glGenBuffers(1, &vertexBuffer);
  glGenBuffers(1, &indexBuffer);
  // The vertex array must be bound first: it records the element buffer binding and, through each
  // attribute pointer call, the vertex buffer bound at that moment.
  glBindVertexArray(vao);
  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(DrawVertex, position)));  // NOLINT
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, uv)));
  glEnableVertexAttribArray(2);
  // Normalised bytes: 255 reaches the shader as 1.0.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(DrawVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(DrawVertex, depth)));
  glBindVertexArray(0);
  ready = true;
  return true;
}

void GlPainter::UploadPages(UiAtlas& atlas) {
  const auto& pages = atlas.Pages();
  for (size_t i = 0; i < pages.size(); ++i) {
    const UiAtlas::Page& page = pages[i];
    // Pages are visited in index order, so a new texture is always pushed at position i, keeping
    // both vectors aligned with the atlas.
    if (i >= textures.size()) {
      GLuint texture = 0;
      glGenTextures(1, &texture);
      glBindTexture(GL_TEXTURE_2D, texture);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
      glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
      glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.size, page.size, 0, GL_RGBA, GL_UNSIGNED_BYTE, page.rgba.data());
      textures.push_back(texture);
      uploadedVersions.push_back(page.version);
      atlas.MutablePage(static_cast<int>(i)).MarkClean();
      ++uploads;
      continue;
    }
    if (uploadedVersions[i] == page.version) continue;
    if (page.IsDirty()) {
      // Only the rows and columns that changed since the last upload.
      glBindTexture(GL_TEXTURE_2D, textures[i]);
      // The row length describes the full page in memory, and the skips move to the changed
      // corner: with size 1024, dirtyX0 100 and dirtyY0 20, reading starts at texel 20 * 1024 +
      // 100. These settings belong to the context, so they are reset afterwards or later uploads
      // would read skewed rows.
      glPixelStorei(GL_UNPACK_ROW_LENGTH, page.size);
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, page.dirtyX0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, page.dirtyY0);
      glTexSubImage2D(GL_TEXTURE_2D, 0, page.dirtyX0, page.dirtyY0, page.dirtyX1 - page.dirtyX0,
                      page.dirtyY1 - page.dirtyY0, GL_RGBA, GL_UNSIGNED_BYTE, page.rgba.data());
      glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
      glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
      glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
      ++uploads;
    }
    uploadedVersions[i] = page.version;
    atlas.MutablePage(static_cast<int>(i)).MarkClean();
  }
}

void GlPainter::Paint(const DrawList& list, UiAtlas& atlas, const Vector2& targetSize) {
  if (list.commands.empty() || !EnsureResources()) return;
  UploadPages(atlas);

  // World canvases meet the scene's depth (those not depth-tested sit at the
  // near plane, so they still draw over everything); screen canvases ignore it.
  if (list.depthTested) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
  } else {
    glDisable(GL_DEPTH_TEST);
  }
  glDisable(GL_CULL_FACE);
  // Testing without writing depth lets overlapping elements of one canvas blend instead of
  // rejecting each other.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  // Premultiplied colour; the target keeps its own alpha.
  glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  program->Use();
  glUniform2f(targetUniform, targetSize.x, targetSize.y);
  glUniform1i(atlasUniform, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao);

  glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
  const size_t vertexBytes = list.vertices.size() * sizeof(DrawVertex);
  // Growth at least doubles: a capacity of 1000 asked for 1200 becomes 2000, asked for 5000
  // becomes 5000. Respecifying the storage on each paint lets the driver hand out fresh memory
  // instead of waiting for draws that still read the old.
  if (vertexBytes > vertexCapacity) vertexCapacity = std::max(vertexBytes, vertexCapacity * 2);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), list.vertices.data());
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
  const size_t indexBytes = list.indices.size() * sizeof(uint32_t);
  if (indexBytes > indexCapacity) indexCapacity = std::max(indexBytes, indexCapacity * 2);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCapacity), nullptr, GL_STREAM_DRAW);
  glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), list.indices.data());

  int boundPage = -1;
  bool scissor = false;
  for (const DrawCommand& cmd : list.commands) {
    if (cmd.page < 0 || static_cast<size_t>(cmd.page) >= textures.size() || cmd.indexCount == 0) continue;
    if (cmd.page != boundPage) {
      glBindTexture(GL_TEXTURE_2D, textures[static_cast<size_t>(cmd.page)]);
      boundPage = cmd.page;
    }
    if (cmd.clipped) {
      if (!scissor) glEnable(GL_SCISSOR_TEST);
      scissor = true;
      // Edges are rounded, not the width, so clips sharing an edge meet exactly: x 10.4 and width
      // 5.2 give edges 10 and 16. The clamp to 0 matters because glScissor rejects negative sizes.
      const auto x0 = static_cast<GLint>(std::floor(cmd.clip.x + 0.5f));
      const auto y0 = static_cast<GLint>(std::floor(cmd.clip.y + 0.5f));
      const auto x1 = static_cast<GLint>(std::floor(cmd.clip.xMax() + 0.5f));
      const auto y1 = static_cast<GLint>(std::floor(cmd.clip.yMax() + 0.5f));
      glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
    } else if (scissor) {
      glDisable(GL_SCISSOR_TEST);
      scissor = false;
    }
    // With an element buffer bound, the pointer argument is a byte offset: firstIndex 6 means byte
    // 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(static_cast<uintptr_t>(cmd.firstIndex) * sizeof(uint32_t)));
  }

  // A scissor left on would also cut later drawing and clears.
  if (scissor) glDisable(GL_SCISSOR_TEST);
  glBindVertexArray(0);
  glBindTexture(GL_TEXTURE_2D, 0);
  glUseProgram(0);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glEnable(GL_DEPTH_TEST);
}

}  // namespace platform::ui
