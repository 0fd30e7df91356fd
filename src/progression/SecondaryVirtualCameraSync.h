#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraBrain.h"
#include "platform/rx/SerialDisposable.h"

namespace platform {
template <class T>
class Fields;
}

// On the main camera: keeps a second camera at the main camera's zoom while
// the brain blends, and sleeps between blends.
class SecondaryVirtualCameraSync : public platform::Component {
 public:
  platform::Ref<platform::Camera> secondaryCamera;

  static void Describe(platform::Fields<SecondaryVirtualCameraSync>& f);

 protected:
  void Awake() override;
  void Update() override;

 private:
  void CopyZoom();

  platform::Ref<platform::CameraBrain> brain;
  platform::Ref<platform::Camera> primaryCamera;
  platform::rx::SerialDisposable subscription;
};
