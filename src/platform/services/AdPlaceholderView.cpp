/*
 * Builds a full-screen placeholder advert from UI primitives and runs it through a countdown, a
 * closable phase and its own destruction. Create stores the options and the start time before it
 * calls Build, because Build ends by drawing the first countdown from both. From then on Update
 * moves things forward, comparing unscaled time with startedAt and, once the countdown is over,
 * with closableAt. The button press and the automatic close both end in TryClose, where the
 * countdownDone and closed flags decide whether the view goes away.
 */
#include "platform/services/AdPlaceholderView.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Material.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFactory.h"

namespace platform {

AdPlaceholderView& AdPlaceholderView::Create(Engine& engine, Options options) {
  ui::Canvas& canvas = ui::UiFactory::CreateCanvas("AdPlaceholder", SortingOrder, &engine.Scenes().PersistentScene());
  AdPlaceholderView& view = canvas.gameObject().AddComponent<AdPlaceholderView>();
  view.options = std::move(options);
  view.startedAt = Time::unscaledTimeAsDouble();
  view.Build();
  return view;
}

void AdPlaceholderView::Build() {
  ui::Canvas& canvas = *gameObject().GetComponent<ui::Canvas>();
  // Catching every press: nothing of the game reacts under it; the paused game shows dimly.
  ui::Image& back = ui::UiFactory::CreateImage(canvas, "Back", Hex(0x1b1f2e, 0.86f));
  back.rectTransform().Stretch();
  back.SetRaycastTarget(true);

  ui::Image& card = ui::UiFactory::CreatePanel(back, "Card", Hex(0xf7efe1), 36.0f);
  card.rectTransform().Place({0.5f, 0.5f}, {0.0f, 40.0f}, {440.0f, 560.0f});
  // A made-up product: a sun over green hills, drawn from circles.
  ui::Image& sky = ui::UiFactory::CreatePanel(card, "Sky", Hex(0x8fd3f4), 28.0f);
  sky.rectTransform().Place({0.5f, 1.0f}, {0.0f, -24.0f}, {392.0f, 250.0f});
  ui::Image& sun = ui::UiFactory::CreatePanel(sky, "Sun", Hex(0xffd45a), 45.0f);
  sun.rectTransform().Place({1.0f, 1.0f}, {-40.0f, -30.0f}, {80.0f, 80.0f});
  ui::Image& hillBack = ui::UiFactory::CreatePanel(sky, "HillBack", Hex(0x6fbf73), 60.0f);
  hillBack.rectTransform().Place({0.0f, 0.0f}, {0.0f, 0.0f}, {250.0f, 120.0f});
  ui::Image& hillFront = ui::UiFactory::CreatePanel(sky, "HillFront", Hex(0x4f9d57), 45.0f);
  hillFront.rectTransform().Place({1.0f, 0.0f}, {0.0f, 0.0f}, {240.0f, 90.0f});

  ui::Text& title = ui::UiFactory::CreateText(card, "Title", options.title, 40, Hex(0x2b3445));
  title.rectTransform().Place({0.5f, 0.5f}, {0.0f, -50.0f}, {400.0f, 56.0f});
  title.SetFontStyle(ui::FontStyle::Bold);
  ui::Text& line = ui::UiFactory::CreateText(card, "Line", "Stand-in advert network", 24, Hex(0x5a6275));
  line.rectTransform().Place({0.5f, 0.5f}, {0.0f, -100.0f}, {400.0f, 36.0f});

  ui::Image& track = ui::UiFactory::CreatePanel(card, "Track", Hex(0xdcd2c0), 10.0f);
  track.rectTransform().Place({0.5f, 0.0f}, {0.0f, 90.0f}, {360.0f, 20.0f});
  ui::Image& fill = ui::UiFactory::CreateImage(track, "Fill", Hex(0xff8a3d));
  fill.rectTransform().Stretch();
  fill.SetType(ui::Image::Type::Filled);
  fill.SetFillMethod(ui::Image::FillMethod::Horizontal);
  fill.SetFillAmount(0.0f);
  progress = &fill;
  ui::Text& remaining = ui::UiFactory::CreateText(card, "Countdown", "", 28, Hex(0x2b3445));
  remaining.rectTransform().Place({0.5f, 0.0f}, {0.0f, 44.0f}, {360.0f, 40.0f});
  countdown = &remaining;

  ui::Button& close = ui::UiFactory::CreateButton(back, CloseButtonName, "✕", Hex(0xffffff, 0.9f), 34);
  close.GetComponent<ui::RectTransform>()->Place({1.0f, 1.0f}, {-24.0f, -24.0f}, {72.0f, 72.0f});
  close.onClick().AddListener(*this, [this] { TryClose(); });
  // Hidden until Update sees the countdown end, so there is nothing to press before TryClose would
  // accept it.
  close.gameObject().SetActive(false);
  closeButton = &close;
  // Needs progress and countdown assigned above; it fills in the text, which was created empty.
  ShowRemaining();
}

void AdPlaceholderView::ShowRemaining() {
  const double elapsed = Time::unscaledTimeAsDouble() - startedAt;
  // A zero or negative countdown counts as 0, which shows a full bar and keeps the division below
  // from running on zero.
  const float seconds = options.seconds > 0.0f ? options.seconds : 0.0f;
  if (ui::Image* fill = progress.Get()) {
    fill->SetFillAmount(seconds > 0.0f ? static_cast<float>(std::min(1.0, elapsed / seconds)) : 1.0f);
  }
  const int left = static_cast<int>(std::ceil(seconds - elapsed));
  if (left == shownSeconds) return;
  shownSeconds = left;
  if (ui::Text* text = countdown.Get()) {
    text->SetText(left > 0 ? "Close in " + std::to_string(left) + "s" : "Thanks for watching");
  }
}

void AdPlaceholderView::Update() {
  if (closed) return;
  ShowRemaining();
  const double now = Time::unscaledTimeAsDouble();
  // The countdownDone latch lets this branch run once per view, so the reward callback cannot fire
  // twice.
  if (!countdownDone && now - startedAt >= options.seconds) {
    countdownDone = true;
    // Automatic closing counts from the frame that noticed the end: with 5 and 3 seconds, an end
    // noticed at 5.02 closes the view at 8.02 or later.
    closableAt = now;
    if (ui::Button* close = closeButton.Get()) close->gameObject().SetActive(true);
    if (options.onCountdownDone) options.onCountdownDone();
    // The callback may itself have called TryClose, which succeeds by now because countdownDone is
    // already set.
    if (closed) return;
  }
  if (countdownDone && options.autoCloseSeconds > 0.0f && now - closableAt >= options.autoCloseSeconds) TryClose();
}

bool AdPlaceholderView::TryClose() {
  if (!countdownDone || closed) return false;
  // Set before the listener runs, so a nested TryClose returns false and onClosed is called once.
  closed = true;
  Engine* engine = Engine::Current();
  if (engine != nullptr) engine->Destroy(gameObject());
  // Last: the listener may start the next advert at once.
  if (options.onClosed) options.onClosed();
  return true;
}

}  // namespace platform
