/*
 * Declares a draggable slider that holds a value, shows it with a fill and a handle, and publishes
 * changes. User input and SetValue notify subscribers, while SetValueWithoutNotify only updates
 * the display, which suits loading a stored setting.
 */
#pragma once

#include "platform/core/Ref.h"
#include "platform/rx/Subject.h"
#include "platform/ui/PointerReceiver.h"
#include "util/VLBehaviour.h"

namespace platform {
template <class T>
class Fields;
namespace ui {
class Image;
class RectTransform;
}  // namespace ui
}  // namespace platform

// A horizontal slider from 0 to 1: press or drag along its bar.
class VolumeSlider : public VLBehaviour, public platform::ui::PointerReceiver {
 public:
  platform::Ref<platform::ui::Image> fillImage;             // filled to the value
  platform::Ref<platform::ui::RectTransform> handle;        // rides on the value
  // Writing this field directly neither redraws nor notifies; after start-up, change it through
  // the setters.
  float value = 1.0f;

  static void Describe(platform::Fields<VolumeSlider>& f);

  float Value() const { return value; }
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  platform::rx::Observable<float> ValueChanged() const { return changed.Observe(); }

  void OnUiPointerDown(const platform::ui::UiPointerEvent& event) override;
  bool HandlesDrag() const override { return true; }
  void OnUiDrag(const platform::ui::UiPointerEvent& event) override;
  // The start of a drag is handled as a drag step, so the value follows from the first event.
  void OnUiBeginDrag(const platform::ui::UiPointerEvent& event) override { OnUiDrag(event); }

 protected:
  void Awake() override;

 private:
  void Set(float v, bool notify);
  void FromScreen(const platform::Vector2& screen);

  platform::rx::Subject<float> changed;
};
