/*
 * Keeps one progress value and shows it as a bar fill and a percent label. The value is either set
 * at once or moved there by a linear tween, and both ways go through SetProgressValue, so the
 * stored value, the bar and the label change together. The bar, the label and the root are
 * optional.
 */
#include "ui/UILoading.h"

#include <fmt/format.h>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void UILoading::Describe(platform::Fields<UILoading>& f) {
  f.Add("loadingLabel", &UILoading::loadingLabel)
      .Add("progressBar", &UILoading::progressBar)
      .Add("root", &UILoading::root);
}

void UILoading::Awake() { SetProgressValue(0.0f); }

void UILoading::SetVisibility(bool visible) {
  platform::GameObject& shown = root ? *root : gameObject();
  shown.SetActive(visible);
}

bool UILoading::IsVisible() const {
  const platform::GameObject& shown = root ? *root : gameObject();
  return shown.activeInHierarchy();
}

void UILoading::Progress(float target, float speed) {
  // The running tween goes first: two tweens writing the same value would pull the bar between
  // their targets.
  tween.Kill();
  if (speed <= 0.0f) {
    SetProgressValue(target);
    return;
  }
  // Distance over speed gives the duration: from 0.2 to 0.8 at 0.5 per second takes 0.6 / 0.5 =
  // 1.2 seconds. Moving backwards works too, as the distance is absolute.
  const float distance = std::abs(target - _currentProgressValue);
  if (distance <= 0.0f) {
    SetProgressValue(target);
    return;
  }
  // The lambdas hold a bare `this`, so the tween is linked to this component.
  tween = platform::Tweens::To<float>([this] { return _currentProgressValue; },
                                      [this](float v) { SetProgressValue(v); }, target, distance / speed)
              .SetEase(platform::Ease::Linear)
              .SetLink(*this);
}

void UILoading::SetProgressValue(float value) {
  _currentProgressValue = value;
  if (platform::ui::Image* bar = progressBar.Get()) bar->SetFillAmount(value);
  if (platform::ui::Text* label = loadingLabel.Get()) {
    // Whole percents, rounded up, so a started load never reads 0%.
    const int percent = static_cast<int>(std::ceil(value * 100.0f - 1e-4f));
    // 0.301 becomes 30.0999 and reads 31%; the small subtraction keeps float noise just above a
    // whole percent from adding one.
    label->SetText(fmt::format(LabelFormat, percent));
  }
}
