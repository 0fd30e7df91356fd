/*
 * Runs a countdown panel and calls back when it ends. Show puts the panel up and passes the
 * callback and delay to Init, which starts the Countdown routine. That routine drives the label
 * second by second, while a tween empties the fill image alongside it.
 */
#include "ui/PopupInterNotif.h"

#include <fmt/format.h>

#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/GUIManager.h"

void PopupInterNotif::Describe(platform::Fields<PopupInterNotif>& f) {
  f.Base<UIPanel>().Add("fill", &PopupInterNotif::fill).Add("timer", &PopupInterNotif::timer);
}

bool PopupInterNotif::Show(std::function<void()> onClose, int delay) {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return false;
  auto* panel = dynamic_cast<PopupInterNotif*>(gui->NewPanel(PanelId));
  if (panel == nullptr) return false;
  instance = panel;
  panel->OnAppear();
  panel->Init(std::move(onClose), delay);
  return true;
}

void PopupInterNotif::Init(std::function<void()> onClose, int delay) {
  _onClose = std::move(onClose);
  // A repeated Init stops the earlier countdown, so two routines never write the label or close
  // the panel in turn.
  if (IsRoutineRunning(countdown)) StopRoutine(countdown);
  countdown = StartRoutine(Countdown(delay));
}

platform::Routine PopupInterNotif::Countdown(int delay) {
  if (platform::ui::Image* image = fill.Get()) {
    platform::Tweens::KillOwnedBy(*this);
    image->SetFillAmount(1.0f);
    // The tween's lambdas hold a Ref and test it, since the image may be gone before the tween
    // ends.
    const platform::Ref<platform::ui::Image> target(image);
    platform::Tweens::Fill([target] { return target ? target->fillAmount() : 0.0f; },
                           [target](float v) {
                             if (target) target->SetFillAmount(v);
                           },
                           0.0f, static_cast<float>(delay))
        .SetEase(platform::Ease::Linear)
        .SetLink(*this);
  }
  // Zero gets its own second: a delay of 2 shows 2, 1, 0 and closes after 3 s, while the fill is
  // empty after 2 s.
  for (int left = delay;; --left) {
    if (left < 0) {
      // Moved to a local first, so the callback runs after Close without relying on the member.
      std::function<void()> onClose = std::move(_onClose);
      _onClose = nullptr;
      Close();
      if (onClose) onClose();
      co_return;
    }
    if (platform::ui::Text* label = timer.Get()) label->SetText(fmt::format(TextFormat, left));
    co_await platform::Wait(1.0f);
  }
}

void PopupInterNotif::OnDestroy() {
  if (instance == this) instance.Reset();
}
