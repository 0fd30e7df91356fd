#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderSettings.h"

namespace platform {

// Per-object data of an instanced draw.
struct InstanceData {
  Matrix4 model;
  Color color;
};

// Every visible object that shares a mesh and lighting mode: one draw call.
struct MeshBatch {
  MeshPtr mesh;
  bool unlit = false;
  std::vector<InstanceData> instances;
  int idleFrames = 0;  // frames in a row with nothing to draw; long-idle batches are dropped
};

// Blended surfaces draw one by one, far to near.
struct TransparentItem {
  const Mesh* mesh;  // kept alive by its renderer for the frame
  bool unlit;
  float depth;
  InstanceData instance;
};

struct ShadowInstance {
  Vector3 position;
  float radius;
  float strength;
};

struct ParticleInstance {
  Vector3 position;
  float size;
  Color color;
  float rotation;  // radians
  float disc;      // 1: round, 0: square
};

// What one camera draws this frame.
struct RenderView {
  Matrix4 view{1.0f};
  Matrix4 projection{1.0f};
  Matrix4 viewProjection{1.0f};
  Vector3 cameraPosition{0.0f};
  Quaternion cameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  Camera::ClearFlags clearFlags = Camera::ClearFlags::Color;
  Color background;
  std::vector<MeshBatch> batches;
  std::vector<TransparentItem> transparent;
  std::vector<ShadowInstance> shadows;
  std::vector<ParticleInstance> particles;
  int visibleRenderers = 0;
  int culledRenderers = 0;

  std::unordered_map<uint64_t, size_t> batchIndex;  // (mesh id, unlit) → batches slot
};

struct RenderFrame {
  std::vector<RenderView> views;  // slots reused across frames
  size_t viewCount = 0;
  RenderSettings settings;  // with the scene's light applied
};

// Counted by the backend for the last frame drawn.
struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instances = 0;  // mesh instances drawn
  int culled = 0;     // renderers skipped by the frustum test
  int shadows = 0;
  int particles = 0;
};

}  // namespace platform
