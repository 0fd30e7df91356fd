#pragma once

#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class Image;
}
}  // namespace platform

// The logo scene: a black cover fades away from the logo, the logo holds,
// the cover comes back and the splash scene loads.
class LogoSceneController : public VLBehaviour {
 public:
  static constexpr float FadeTime = 0.3f;
  static constexpr float HoldTime = 3.0f;

  platform::Ref<platform::ui::Image> fadeImage;  // full-screen cover

  static void Describe(platform::Fields<LogoSceneController>& f);

 protected:
  void Awake() override;
};
