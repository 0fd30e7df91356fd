#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"

namespace platform {

class Camera;
class CameraBrain;
class VirtualCamera;

// Keeps the enabled cameras, virtual cameras and brains, and runs the brains
// at the start of the render phase (after every update of the frame), so the
// view follows this frame's motion. Components register while enabled.
class CameraSystem : public EngineModule {
 public:
  static constexpr Vector2 DefaultTargetSize{540.0f, 960.0f};

  explicit CameraSystem(Engine& engine);
  ~CameraSystem() override;

  void Add(Camera& camera);
  void Remove(Camera& camera);
  // Returns the activation stamp: later enables win priority ties.
  uint64_t Add(VirtualCamera& camera);
  void Remove(VirtualCamera& camera);
  void Add(CameraBrain& brain);
  void Remove(CameraBrain& brain);

  Camera* MainCamera() const;
  // Enabled cameras in drawing order (increasing depth).
  void CamerasInOrder(std::vector<Camera*>& out) const;
  // The virtual camera a brain would go live with, or nullptr.
  VirtualCamera* BestVirtualCamera() const;
  const std::vector<VirtualCamera*>& VirtualCameras() const { return virtualCameras; }

  // Logical size of the render target, for aspect and screen points.
  Vector2 TargetSize() const { return targetSize; }
  void SetTargetSize(const Vector2& size) { targetSize = size; }

  void Update();

 private:
  Engine& engine;
  Engine::HookId hook = 0;
  std::vector<Camera*> cameras;
  std::vector<VirtualCamera*> virtualCameras;
  std::vector<CameraBrain*> brains;
  std::vector<CameraBrain*> updating;  // reused each frame
  uint64_t nextStamp = 1;
  Vector2 targetSize = DefaultTargetSize;
};

}  // namespace platform
