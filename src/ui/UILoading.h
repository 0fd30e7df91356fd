#pragma once

#include "platform/core/Ref.h"
#include "platform/tween/Tween.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace platform

// The loading screen: a bar and "LOADING n%" that the scene loader moves
// towards the load's progress.
class UILoading : public VLBehaviour {
 public:
  static constexpr const char* LabelFormat = "LOADING {}%";

  platform::Ref<platform::ui::Text> loadingLabel;
  platform::Ref<platform::ui::Image> progressBar;  // a filled image
  platform::Ref<platform::GameObject> root;

  static void Describe(platform::Fields<UILoading>& f);

  void SetVisibility(bool visible);
  bool IsVisible() const;
  void ResetProgress() { Progress(0.0f, 0.0f); }
  // Moves the value linearly to `target` at `speed` per second (at once when speed is 0).
  void Progress(float target, float speed);
  float GetProgressValue() const { return _currentProgressValue; }
  // Shows `value`: the bar's fill and the label, rounded up to a whole percent.
  void SetProgressValue(float value);

 protected:
  void Awake() override;

 private:
  float _currentProgressValue = 0.0f;
  platform::Tween tween;
};
