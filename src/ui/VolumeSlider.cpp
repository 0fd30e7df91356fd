/*
 * Turns pointer positions into a value from 0 to 1 and draws it. Presses and drags go through
 * FromScreen to Set, the one place that clamps, stores, redraws and notifies.
 */
#include "ui/VolumeSlider.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void VolumeSlider::Describe(platform::Fields<VolumeSlider>& f) {
  f.Add("fillImage", &VolumeSlider::fillImage).Add("handle", &VolumeSlider::handle).Add("value", &VolumeSlider::value);
}

// Draws the value loaded from the data without notifying.
void VolumeSlider::Awake() { Set(value, false); }

void VolumeSlider::Set(float v, bool notify) {
  const float clamped = std::clamp(v, 0.0f, 1.0f);
  // Compared after clamping: setting 1.4 on a slider already at 1 notifies nobody.
  const bool differs = clamped != value;
  value = clamped;
  if (platform::ui::Image* fill = fillImage.Get()) fill->SetFillAmount(value);
  if (platform::ui::RectTransform* knob = handle.Get()) {
    // Both anchors sit at the value's fraction of the parent's width, so the handle needs no pixel
    // offset and follows a resize.
    knob->SetAnchors({value, 0.5f}, {value, 0.5f});
    knob->SetAnchoredPosition(platform::Vector2(0.0f));
  }
  if (notify && differs) changed.OnNext(value);
}

void VolumeSlider::FromScreen(const platform::Vector2& screen) {
  platform::ui::RectTransform& bar = platform::ui::RectTransform::Of(gameObject());
  platform::Vector2 local{0.0f};
  if (!bar.TryScreenToLocal(screen, local)) return;
  const platform::ui::Rect& r = bar.rect();
  if (r.width <= 0.0f) return;
  // With a left edge of -100 and a width of 200, a local x of 50 gives 150 / 200 = 0.75. Positions
  // past the ends are clamped by Set.
  SetValue((local.x - r.x) / r.width);
}

void VolumeSlider::OnUiPointerDown(const platform::ui::UiPointerEvent& event) { FromScreen(event.screenPosition); }

void VolumeSlider::OnUiDrag(const platform::ui::UiPointerEvent& event) { FromScreen(event.screenPosition); }
