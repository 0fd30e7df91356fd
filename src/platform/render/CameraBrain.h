#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/VirtualCamera.h"
#include "platform/rx/Subject.h"

namespace platform {

template <class T>
class Fields;

class Camera;

struct CameraBlend {
  enum class Style { Cut, EaseInOut, EaseIn, EaseOut, Linear };
  Style style = Style::EaseInOut;
  float time = 1.0f;  // seconds
  static void Describe(Fields<CameraBlend>& f);

  // Blend weight of the incoming camera at `t` in [0, 1] of the blend.
  float Evaluate(float t) const;
};

// A virtual camera went live; `outgoing` is the one live before (or null).
struct CameraActivation {
  VirtualCamera* incoming = nullptr;
  VirtualCamera* outgoing = nullptr;
};

// Sits on the main camera and moves it to the live virtual camera: the
// highest-priority enabled one. When another one goes live it blends from the
// current view to the new camera over the blend time.
class CameraBrain : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<CameraBrain>& f);

  // Blend for a change from one named camera to another; an empty name matches any.
  struct CustomBlend {
    std::string from;
    std::string to;
    CameraBlend blend;
    static void Describe(Fields<CustomBlend>& f);
  };

  CameraBrain() { receivesUpdates = false; }

  CameraBlend defaultBlend;
  std::vector<CustomBlend> customBlends;
  bool ignoreTimeScale = false;

  VirtualCamera* ActiveVirtualCamera() const { return live.Get(); }
  bool IsBlending() const { return blending; }
  // Progress of the current blend in [0, 1] (1 when not blending).
  float BlendProgress() const;
  const CameraState& Output() const { return output; }

  // Emits whenever a virtual camera goes live (no replay).
  rx::Observable<CameraActivation> CameraActivatedObservable() const { return activated.Observe(); }

  // Chooses the live camera and moves the main camera; the camera system
  // calls it once per frame just before drawing.
  void UpdateBrain(float deltaTime);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  CameraBlend BlendBetween(const VirtualCamera* from, const VirtualCamera& to) const;
  void Apply(const CameraState& state);

  Ref<VirtualCamera> live;
  Ref<VirtualCamera> blendFrom;  // null: blend from the frozen state
  CameraState blendFromState;
  CameraState output;
  bool hasOutput = false;
  bool blending = false;
  float blendElapsed = 0.0f;
  CameraBlend activeBlend;
  rx::Subject<CameraActivation> activated;
};

}  // namespace platform
