/*
 * Draws a frame in three stages: BeginFrame binds an off-screen image the size of the window's
 * view, DrawView adds one camera's picture, and EndFrame copies the result into the window and
 * swaps. Within a view, opaque meshes come first, because shadows, transparent meshes and
 * particles blend over their colour and test against their depth. Instance data is streamed to
 * buffers and drawn with instanced calls, while meshes are uploaded on first use and cached by id.
 * The GL context must be current throughout.
 */
#include "platform/render/GlRenderBackend.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"

namespace platform {

namespace {

// GPU copies of meshes nobody drew for this many frames go once the mesh is gone.
constexpr int MaxIdleMeshFrames = 600;

// Decodes a colour with a 2.2 gamma so that lighting is summed in linear light; the mesh fragment
// shader encodes the sum again. Intensity scales the linear value: a channel of 0.5 at intensity 2
// gives about 0.218 * 2 = 0.435. Alpha is dropped.
Vector3 ToLinear(const Color& c, float intensity) {
  return Vector3(std::pow(c.r, 2.2f), std::pow(c.g, 2.2f), std::pow(c.b, 2.2f)) * intensity;
}

void* Offset(size_t bytes) { return reinterpret_cast<void*>(bytes); }

}  // namespace

// Takes ownership of the window even when setup fails, in which case it is destroyed with the
// half-built backend. Negative sample counts become 0.
std::unique_ptr<GlRenderBackend> GlRenderBackend::TryCreate(std::unique_ptr<Window> window, const Options& options,
                                                            std::string& error) {
  if (!window) {
    error = "no window";
    return nullptr;
  }
  std::unique_ptr<GlRenderBackend> backend(new GlRenderBackend());
  backend->windowPtr = std::move(window);
  backend->requestedSamples = std::max(0, options.samples);
  if (!backend->TryInit(error)) return nullptr;
  return backend;
}

// GL ignores the name 0 in delete calls, so this also handles a backend whose TryInit stopped
// halfway. The programs delete themselves afterwards, as members.
GlRenderBackend::~GlRenderBackend() {
  for (auto& [id, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vertexBuffer);
    glDeleteBuffers(1, &m.indexBuffer);
  }
  const GLuint buffers[] = {instanceBuffer, quadBuffer, shadowBuffer, particleBuffer};
  glDeleteBuffers(4, buffers);
  const GLuint arrays[] = {quadVao, particleVao};
  glDeleteVertexArrays(2, arrays);
  DestroyTargets();
}

bool GlRenderBackend::TryInit(std::string& error) {
  if (!meshProgram.TryBuild(shaders::MeshVertex, shaders::MeshFragment, error)) return false;
  if (!shadowProgram.TryBuild(shaders::ShadowVertex, shaders::ShadowFragment, error)) return false;
  if (!particleProgram.TryBuild(shaders::ParticleVertex, shaders::ParticleFragment, error)) return false;

  glGenBuffers(1, &instanceBuffer);
  glGenBuffers(1, &shadowBuffer);
  glGenBuffers(1, &particleBuffer);
  glGenBuffers(1, &quadBuffer);
  // Corners in strip order, making two triangles. Shadows and particles share this quad and place
  // it in their vertex shaders.
  const float quad[] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);

  // Shadows: a ground quad per instance.
  glGenVertexArrays(1, &quadVao);
  glBindVertexArray(quadVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, shadowBuffer);
  glEnableVertexAttribArray(1);
  // Reads four floats from position on, so the radius that the shader takes from w must directly
  // follow position in ShadowInstance.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), Offset(offsetof(ShadowInstance, position)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, sizeof(ShadowInstance), Offset(offsetof(ShadowInstance, strength)));
  glVertexAttribDivisor(2, 1);

  // Particles: a camera-facing quad per instance.
  glGenVertexArrays(1, &particleVao);
  glBindVertexArray(particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, quadBuffer);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), Offset(0));
  glBindBuffer(GL_ARRAY_BUFFER, particleBuffer);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        Offset(offsetof(ParticleInstance, position)));
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance), Offset(offsetof(ParticleInstance, color)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(ParticleInstance),
                        Offset(offsetof(ParticleInstance, rotation)));
  glVertexAttribDivisor(3, 1);
  glBindVertexArray(0);

  const PixelRect view = windowPtr->ViewRect();
  if (!TryResizeTargets(view.width, view.height, error)) return false;
  // GL errors stay recorded until read, so one check here covers the setup calls above.
  const GLenum status = glGetError();
  if (status != GL_NO_ERROR) {
    error = "OpenGL error " + std::to_string(status) + " while setting up the renderer";
    return false;
  }
  return true;
}

void GlRenderBackend::DestroyTargets() {
  const GLuint fbos[] = {sceneFbo, resolveFbo};
  glDeleteFramebuffers(2, fbos);
  const GLuint rbos[] = {sceneColor, sceneDepth, resolveColor, resolveDepth};
  glDeleteRenderbuffers(4, rbos);
  sceneFbo = resolveFbo = sceneColor = sceneDepth = resolveColor = resolveDepth = 0;
}

// Recreates the images at a new size; the single-sample one is required, the multisampled one
// optional. It also sets samples, by which BeginFrame and EndFrame choose the framebuffer.
bool GlRenderBackend::TryResizeTargets(int width, int height, std::string& error) {
  DestroyTargets();
  // A view of zero width or height still gets one pixel, as an empty image would make the
  // framebuffer incomplete.
  targetWidth = std::max(1, width);
  targetHeight = std::max(1, height);

  glGenFramebuffers(1, &resolveFbo);
  glBindFramebuffer(GL_FRAMEBUFFER, resolveFbo);
  glGenRenderbuffers(1, &resolveColor);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveColor);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, targetWidth, targetHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolveColor);
  glGenRenderbuffers(1, &resolveDepth);
  glBindRenderbuffer(GL_RENDERBUFFER, resolveDepth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, targetWidth, targetHeight);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, resolveDepth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    error = "the scene image cannot be created";
    return false;
  }

  samples = 0;
  if (requestedSamples > 0) {
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // Capped by the driver's limit: 16 requested with a maximum of 8 gives 8.
    const int wanted = std::min(requestedSamples, static_cast<int>(maxSamples));
    if (wanted > 0) {
      glGenFramebuffers(1, &sceneFbo);
      glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo);
      glGenRenderbuffers(1, &sceneColor);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneColor);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_RGBA8, targetWidth, targetHeight);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sceneColor);
      glGenRenderbuffers(1, &sceneDepth);
      glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth);
      glRenderbufferStorageMultisample(GL_RENDERBUFFER, wanted, GL_DEPTH_COMPONENT24, targetWidth, targetHeight);
      glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth);
      // Failure here is not fatal: samples stays 0 and drawing goes straight into resolveFbo.
      if (glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE) {
        samples = wanted;
      } else {
        Log::Warning("multisampling is not available; drawing without it");
        glDeleteFramebuffers(1, &sceneFbo);
        const GLuint rbos[] = {sceneColor, sceneDepth};
        glDeleteRenderbuffers(2, rbos);
        sceneFbo = sceneColor = sceneDepth = 0;
      }
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  return true;
}

// Replaces the buffer's contents, at least doubling the storage when it is too small: 1000 bytes
// become 2000 for 1200 bytes of data, but 5000 for 5000. Storage is renewed even when the data
// fits, so DrawTransparent can refill instanceBuffer without disturbing draws that DrawMeshes has
// already issued from it.
template <class T>
void GlRenderBackend::Stream(GLuint buffer, size_t& capacity, const std::vector<T>& data) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  const size_t bytes = data.size() * sizeof(T);
  if (bytes > capacity) {
    capacity = std::max(bytes, capacity * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  } else {
    // Orphan the old contents so the driver need not wait for the last frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacity), nullptr, GL_STREAM_DRAW);
  }
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data.data());
}

void GlRenderBackend::BeginFrame(const RenderSettings& /*settings*/) {
  const PixelRect view = windowPtr->ViewRect();
  if (view.width > 0 && view.height > 0 && (view.width != targetWidth || view.height != targetHeight)) {
    std::string error;
    if (!TryResizeTargets(view.width, view.height, error)) Log::Error(error);
  }
  // Upload sets the count back to 0 for a mesh drawn this frame, so it holds the frames since the
  // last draw.
  for (auto& [id, m] : meshes) ++m.idleFrames;
  glBindFramebuffer(GL_FRAMEBUFFER, samples > 0 ? sceneFbo : resolveFbo);
  glViewport(0, 0, targetWidth, targetHeight);
  frameDrawn = false;
}

// Sets the state the passes share. A pass that changes blending, depth writes or culling puts them
// back, because the next one relies on it.
void GlRenderBackend::DrawView(const RenderView& view, const RenderSettings& settings, RenderStats& stats) {
  // glClear obeys the write masks, so they must be open before clearing.
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  // Color clears image and depth; DepthOnly keeps the picture of an earlier view and draws on top
  // of it; another value clears nothing.
  if (view.clearFlags == Camera::ClearFlags::Color) {
    glClearColor(view.background.r, view.background.g, view.background.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (view.clearFlags == Camera::ClearFlags::DepthOnly) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  // The view mirrors the scene's left-handed axes into GL's right-handed eye
  // space, which turns outward-facing triangles clockwise on screen.
  glFrontFace(GL_CW);
  glDisable(GL_BLEND);

  DrawMeshes(view, settings, stats);
  DrawShadows(view, settings, stats);
  DrawTransparent(view, settings, stats);
  DrawParticles(view, stats);
  stats.culled += view.culledRenderers;
}

// Returns the GPU copy of a mesh, creating it on first use. The lookup goes by id alone, so
// vertices changed later under the same id are not sent again.
GlRenderBackend::GpuMesh& GlRenderBackend::Upload(const Mesh& mesh, const MeshPtr* shared) {
  auto [it, inserted] = meshes.try_emplace(mesh.Id());
  GpuMesh& g = it->second;
  g.idleFrames = 0;
  // The transparent pass hands in null, so an entry it created has no source and lives by its idle
  // count alone until DrawMeshes supplies one.
  if (shared != nullptr && g.source.expired()) g.source = *shared;
  if (!inserted) return g;
  glGenVertexArrays(1, &g.vao);
  glBindVertexArray(g.vao);
  glGenBuffers(1, &g.vertexBuffer);
  glBindBuffer(GL_ARRAY_BUFFER, g.vertexBuffer);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Vertices().size() * sizeof(MeshVertex)),
               mesh.Vertices().data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), Offset(offsetof(MeshVertex, normal)));
  glGenBuffers(1, &g.indexBuffer);
  // The index buffer binding is stored in the vertex array, so g.vao must be bound at this point.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indexBuffer);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices().size() * sizeof(uint32_t)),
               mesh.Indices().data(), GL_STATIC_DRAW);
  g.indexCount = static_cast<GLsizei>(mesh.Indices().size());
  // Locations 2 to 5 take the model matrix columns and 6 the colour. BindInstances sets their
  // pointers before each draw, since the offset differs per batch.
  for (GLuint loc = 2; loc <= 6; ++loc) {
    glEnableVertexAttribArray(loc);
    glVertexAttribDivisor(loc, 1);
  }
  return g;
}

// GL 3.3 has no base-instance draw, so a batch that starts further into the buffer gets shifted
// attribute pointers instead. The instance buffer must be bound first, because
// glVertexAttribPointer records the array buffer bound at the time.
void GlRenderBackend::BindInstances(GLsizeiptr byteOffset) {
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const size_t base = static_cast<size_t>(byteOffset);
  for (GLuint i = 0; i < 4; ++i) {
    glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          Offset(base + offsetof(InstanceData, model) + i * sizeof(Vector4)));
  }
  glVertexAttribPointer(6, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData), Offset(base + offsetof(InstanceData, color)));
}

void GlRenderBackend::SetMeshUniforms(const RenderView& view, const RenderSettings& settings) {
  meshProgram.Use();
  glUniformMatrix4fv(meshProgram.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
  const Vector3 toLight = -glm::normalize(settings.lightDirection);
  glUniform3fv(meshProgram.Uniform("uToLight"), 1, &toLight[0]);
  const Vector3 light = ToLinear(settings.lightColor, settings.lightIntensity);
  glUniform3fv(meshProgram.Uniform("uLightColor"), 1, &light[0]);
  const Vector3 sky = ToLinear(settings.ambientSky, settings.ambientIntensity);
  glUniform3fv(meshProgram.Uniform("uAmbientSky"), 1, &sky[0]);
  const Vector3 ground = ToLinear(settings.ambientGround, settings.ambientIntensity);
  glUniform3fv(meshProgram.Uniform("uAmbientGround"), 1, &ground[0]);
  const Vector3 forward = view.cameraRotation * math::Forward;
  glUniform3fv(meshProgram.Uniform("uViewForward"), 1, &forward[0]);
}

// Joins the instances of the batches into one upload, then draws each batch from its own slice.
// With batches of 3 and 5 instances, the second starts at byte 3 * sizeof(InstanceData).
void GlRenderBackend::DrawMeshes(const RenderView& view, const RenderSettings& settings, RenderStats& stats) {
  instanceStaging.clear();
  for (const MeshBatch& b : view.batches)
    instanceStaging.insert(instanceStaging.end(), b.instances.begin(), b.instances.end());
  if (instanceStaging.empty()) return;
  Stream(instanceBuffer, instanceCapacity, instanceStaging);
  SetMeshUniforms(view, settings);
  const GLint unlit = meshProgram.Uniform("uUnlit");
  size_t first = 0;
  for (const MeshBatch& b : view.batches) {
    if (b.instances.empty()) continue;
    GpuMesh& g = Upload(*b.mesh, &b.mesh);
    glBindVertexArray(g.vao);
    BindInstances(static_cast<GLsizeiptr>(first * sizeof(InstanceData)));
    glUniform1f(unlit, b.unlit ? 1.0f : 0.0f);
    const auto count = static_cast<GLsizei>(b.instances.size());
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(b.mesh->TriangleCount()) * count;
    stats.instances += count;
    first += b.instances.size();
  }
  glBindVertexArray(0);
}

void GlRenderBackend::DrawShadows(const RenderView& view, const RenderSettings& settings, RenderStats& stats) {
  if (view.shadows.empty()) return;
  Stream(shadowBuffer, shadowCapacity, view.shadows);
  shadowProgram.Use();
  glUniformMatrix4fv(shadowProgram.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
  glUniform3f(shadowProgram.Uniform("uShadowColor"), settings.shadowColor.r, settings.shadowColor.g,
              settings.shadowColor.b);
  glEnable(GL_BLEND);
  // The second pair of factors leaves the image's alpha as it was; only colour is blended.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  // Shadows test depth but do not write it, so they cannot hide each other or the later passes.
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pulls the quads slightly towards the camera so that they win the depth test against the ground
  // they lie on.
  glPolygonOffset(-1.0f, -2.0f);
  glBindVertexArray(quadVao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(view.shadows.size()));
  glBindVertexArray(0);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glDepthMask(GL_TRUE);
  glEnable(GL_CULL_FACE);
  glDisable(GL_BLEND);
  ++stats.drawCalls;
  stats.triangles += 2 * static_cast<int>(view.shadows.size());
  stats.shadows += static_cast<int>(view.shadows.size());
}

// Keeps the order of view.transparent, which decides how layers blend, and merges only neighbours
// with the same mesh and unlit flag. Meshes A A B A take three calls, starting at instances 0, 2
// and 3.
void GlRenderBackend::DrawTransparent(const RenderView& view, const RenderSettings& settings, RenderStats& stats) {
  if (view.transparent.empty()) return;
  instanceStaging.clear();
  for (const TransparentItem& t : view.transparent) instanceStaging.push_back(t.instance);
  Stream(instanceBuffer, instanceCapacity, instanceStaging);
  SetMeshUniforms(view, settings);
  const GLint unlit = meshProgram.Uniform("uUnlit");
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  // Runs of the same mesh at neighbouring depths still go in one call.
  size_t i = 0;
  while (i < view.transparent.size()) {
    size_t j = i + 1;
    while (j < view.transparent.size() && view.transparent[j].mesh == view.transparent[i].mesh &&
           view.transparent[j].unlit == view.transparent[i].unlit) {
      ++j;
    }
    const TransparentItem& t = view.transparent[i];
    GpuMesh& g = Upload(*t.mesh, nullptr);
    glBindVertexArray(g.vao);
    BindInstances(static_cast<GLsizeiptr>(i * sizeof(InstanceData)));
    glUniform1f(unlit, t.unlit ? 1.0f : 0.0f);
    const auto count = static_cast<GLsizei>(j - i);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats.drawCalls;
    stats.triangles += static_cast<int>(t.mesh->TriangleCount()) * count;
    stats.instances += count;
    i = j;
  }
  glBindVertexArray(0);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderBackend::DrawParticles(const RenderView& view, RenderStats& stats) {
  if (view.particles.empty()) return;
  Stream(particleBuffer, particleCapacity, view.particles);
  particleProgram.Use();
  glUniformMatrix4fv(particleProgram.Uniform("uViewProjection"), 1, GL_FALSE, &view.viewProjection[0][0]);
  // Each quad is spanned by the camera's own axes, so it faces the viewer however the camera is
  // turned.
  const Vector3 right = view.cameraRotation * math::Right;
  const Vector3 up = view.cameraRotation * math::Up;
  glUniform3fv(particleProgram.Uniform("uCameraRight"), 1, &right[0]);
  glUniform3fv(particleProgram.Uniform("uCameraUp"), 1, &up[0]);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
  glDepthMask(GL_FALSE);
  // The quad's corners run counter-clockwise on screen, which glFrontFace(GL_CW) treats as a back
  // face.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(particleVao);
  glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(view.particles.size()));
  glBindVertexArray(0);
  glEnable(GL_CULL_FACE);
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  ++stats.drawCalls;
  stats.triangles += 2 * static_cast<int>(view.particles.size());
  stats.particles += static_cast<int>(view.particles.size());
}

void GlRenderBackend::EndFrame(const RenderSettings& settings) {
  // GL cannot scale while it resolves a multisampled image, so the samples are first merged into
  // resolveFbo at equal size.
  if (samples > 0) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFbo);
    glBlitFramebuffer(0, 0, targetWidth, targetHeight, 0, 0, targetWidth, targetHeight, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  }
  int dw = 0;
  int dh = 0;
  windowPtr->DrawableSize(dw, dh);
  const PixelRect rect = windowPtr->ViewRect();
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, dw, dh);
  glClearColor(settings.barColor.r, settings.barColor.g, settings.barColor.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
  // The sizes differ if the view changed after BeginFrame; linear filtering then smooths the
  // scaled copy.
  glBlitFramebuffer(0, 0, targetWidth, targetHeight, rect.x, rect.y, rect.x + rect.width, rect.y + rect.height,
                    GL_COLOR_BUFFER_BIT,
                    (rect.width == targetWidth && rect.height == targetHeight) ? GL_NEAREST : GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  windowPtr->Swap();
  frameDrawn = true;

  for (auto it = meshes.begin(); it != meshes.end();) {
    // An unused entry goes in its 601st frame without a draw, unless its source mesh is still
    // alive.
    if (it->second.idleFrames > MaxIdleMeshFrames && it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vertexBuffer);
      glDeleteBuffers(1, &it->second.indexBuffer);
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

// Copies the last finished picture, and returns false before the first EndFrame or in the middle
// of a frame. Reading resolveFbo leaves out the bars; rows run from the bottom up, as GL stores
// them.
bool GlRenderBackend::TryReadPixels(Image& out) {
  if (!frameDrawn) return false;
  out.width = targetWidth;
  out.height = targetHeight;
  out.rgba.resize(static_cast<size_t>(targetWidth) * static_cast<size_t>(targetHeight) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFbo);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, targetWidth, targetHeight, GL_RGBA, GL_UNSIGNED_BYTE, out.rgba.data());
  glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
  for (size_t i = 3; i < out.rgba.size(); i += 4) out.rgba[i] = 255;  // an opaque picture
  return true;
}

}  // namespace platform
