#pragma once

#include "platform/core/Ref.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class RectTransform;
}
}  // namespace platform

// A gentle endless swell that draws the eye to a button.
class UIEffectBubbling : public VLBehaviour {
 public:
  static constexpr float SettleTime = 0.3f;

  platform::Ref<platform::ui::RectTransform> rectTransform;  // its own when unset
  float targetScale = 1.2f;
  float duration = 1.5f;
  bool autoStart = false;

  static void Describe(platform::Fields<UIEffectBubbling>& f);

  void StartEffect();
  void StopEffect(bool immediate);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
};
