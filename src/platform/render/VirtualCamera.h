#pragma once

#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace platform {

template <class T>
class Fields;

class Transform;

// Where a camera is and what it sees; the brain blends between these.
struct CameraState {
  Vector3 position{0.0f};
  Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
  float orthographicSize = 10.0f;

  static CameraState Lerp(const CameraState& a, const CameraState& b, float t);
};

// A camera pose the brain on the main camera can go live with. While enabled
// it competes by priority (ties: the most recently enabled wins). With a
// follow target it sits at the target's position plus the offset; its
// rotation is its own.
class VirtualCamera : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<VirtualCamera>& f);

  struct Lens {
    float orthographicSize = 10.0f;
    static void Describe(Fields<Lens>& f);
  };

  VirtualCamera() { receivesUpdates = false; }

  int priority = 10;
  Ref<Transform> follow;
  Vector3 followOffset{0.0f};
  Lens lens;

  CameraState State() const;
  // Moves the object to where it follows; the camera system calls it each frame.
  void UpdateFollow();
  uint64_t ActivationStamp() const { return activationStamp; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  uint64_t activationStamp = 0;
};

}  // namespace platform
