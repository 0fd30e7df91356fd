/*
 * Fades a black cover out, holds, fades it back in and then loads the splash scene. Awake builds
 * the whole sequence once, and the tween drives it from there. Without a cover image the load
 * starts at once, so the game still moves on.
 */
#include "core/LogoSceneController.h"

#include "core/SceneIndex.h"
#include "platform/core/Engine.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void LogoSceneController::Describe(platform::Fields<LogoSceneController>& f) {
  f.Add("fadeImage", &LogoSceneController::fadeImage);
}

void LogoSceneController::Awake() {
  platform::ui::Image* cover = fadeImage.Get();
  if (cover == nullptr) {
    platform::Engine::Current()->Scenes().LoadSceneAsync(static_cast<int>(SceneIndex::Splash));
    return;
  }
  cover->SetColor({0.0f, 0.0f, 0.0f, 1.0f});
  // The callbacks outlive this call, so they hold a Ref they can test instead of the raw pointer;
  // once the image is gone they do nothing to it.
  platform::Ref<platform::ui::Image> target(cover);
  const auto alpha = [target] { return target ? target->color() : platform::Color{}; };
  const auto setAlpha = [target](platform::Color c) {
    if (target) target->SetColor(c);
  };
  platform::Tweens::Sequence()
      .Append(platform::Tweens::Fade(alpha, setAlpha, 0.0f, FadeTime).SetEase(platform::Ease::Linear))
      .AppendInterval(HoldTime)
      .Append(platform::Tweens::Fade(alpha, setAlpha, 1.0f, FadeTime).SetEase(platform::Ease::Linear))
      .AppendCallback(
          [] { platform::Engine::Current()->Scenes().LoadSceneAsync(static_cast<int>(SceneIndex::Splash)); })
      .SetLink(*this);
}
