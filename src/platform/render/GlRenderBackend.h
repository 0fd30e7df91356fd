/*
 * Declares the backend that turns the lists of a RenderView into instanced GL draws and keeps the
 * GL objects for them between frames. An instance comes only from TryCreate; the caller then runs
 * BeginFrame, DrawView for each view and EndFrame, after which TryReadPixels can copy the picture.
 * The private draw steps share the buffers, the staging vector and the mesh cache.
 */
#pragma once

#include <epoxy/gl.h>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/GlProgram.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/Window.h"

namespace platform {

// OpenGL 3.3 core renderer. Draws each view into a multisampled image the
// size of the portrait view, resolves it (screenshots read that) and copies
// it into the window between the bars.
class GlRenderBackend final : public RenderBackend {
 public:
  struct Options {
    int samples = 4;  // multisampling of the scene image; 0 turns it off
  };

  static std::unique_ptr<GlRenderBackend> TryCreate(std::unique_ptr<Window> window, const Options& options,
                                                    std::string& error);
  ~GlRenderBackend() override;

  bool DrawsPixels() const override { return true; }
  Vector2 TargetPixelSize() const override { return {float(targetWidth), float(targetHeight)}; }
  void BeginFrame(const RenderSettings& settings) override;
  void DrawView(const RenderView& view, const RenderSettings& settings, RenderStats& stats) override;
  void EndFrame(const RenderSettings& settings) override;
  bool TryReadPixels(Image& out) override;
  Window* window() override { return windowPtr.get(); }

  int Samples() const { return samples; }

 private:
  struct GpuMesh {
    GLuint vao = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    // Weak, so the cache does not keep a mesh alive; once it has expired, EndFrame may drop an
    // idle entry.
    std::weak_ptr<const Mesh> source;
    int idleFrames = 0;
  };

  GlRenderBackend() = default;
  bool TryInit(std::string& error);
  bool TryResizeTargets(int width, int height, std::string& error);
  void DestroyTargets();
  GpuMesh& Upload(const Mesh& mesh, const MeshPtr* shared);
  void DrawMeshes(const RenderView& view, const RenderSettings& settings, RenderStats& stats);
  void DrawShadows(const RenderView& view, const RenderSettings& settings, RenderStats& stats);
  void DrawTransparent(const RenderView& view, const RenderSettings& settings, RenderStats& stats);
  void DrawParticles(const RenderView& view, RenderStats& stats);
  void SetMeshUniforms(const RenderView& view, const RenderSettings& settings);
  void BindInstances(GLsizeiptr byteOffset);
  template <class T>
  void Stream(GLuint buffer, size_t& capacity, const std::vector<T>& data);

  // Declared before the programs so that it is destroyed after them, as their destructors still
  // make GL calls.
  std::unique_ptr<Window> windowPtr;
  // The count asked for; samples holds what TryResizeTargets could get.
  int requestedSamples = 4;
  int samples = 0;
  GlProgram meshProgram;
  GlProgram shadowProgram;
  GlProgram particleProgram;
  std::unordered_map<uint32_t, GpuMesh> meshes;
  GLuint instanceBuffer = 0;
  // Bytes allocated in instanceBuffer, not instances in use; Stream raises it and does not lower
  // it.
  size_t instanceCapacity = 0;
  // A member so that its memory is reused across passes and frames.
  std::vector<InstanceData> instanceStaging;
  GLuint quadVao = 0;  // shadows
  GLuint particleVao = 0;
  GLuint quadBuffer = 0;
  GLuint shadowBuffer = 0;
  size_t shadowCapacity = 0;
  GLuint particleBuffer = 0;
  size_t particleCapacity = 0;
  GLuint sceneFbo = 0;  // multisampled, when samples > 0
  GLuint sceneColor = 0;
  GLuint sceneDepth = 0;
  GLuint resolveFbo = 0;  // what screenshots read
  GLuint resolveColor = 0;
  GLuint resolveDepth = 0;
  int targetWidth = 0;
  int targetHeight = 0;
  // False from BeginFrame until EndFrame, while the image is incomplete.
  bool frameDrawn = false;
};

}  // namespace platform
