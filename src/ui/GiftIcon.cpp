/*
 * Binds a stream of seconds to a label and opens the gift popup when that stream ends at zero.
 * Initialize subscribes, each value is formatted into a member buffer and shown, and a tap opens
 * the same popup with the other flag unless the gift is claimed. Disabling drops the subscription
 * and nothing here renews it on enable, so Initialize has to run again.
 */
#include "ui/GiftIcon.h"

#include "core/GameplayManager.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/PopupGift.h"

void GiftIcon::Describe(platform::Fields<GiftIcon>& f) {
  f.Add("countdownLabel", &GiftIcon::countdownLabel)
      .Add("iconButton", &GiftIcon::iconButton)
      .Add("giftIconRectTransform", &GiftIcon::giftIconRectTransform);
}

void GiftIcon::Awake() {
  if (platform::ui::Button* button = iconButton.Get()) {
    button->onClick().RemoveAllListeners();
    button->onClick().AddListener(*this, [this] { OnIconButtonClicked(); });
  }
}

// Hours are dropped: 3725 s is 62 minutes, which wraps to 2, with 5 s left, giving "02:05". The
// view points into `out` and lasts no longer than it.
std::string_view GiftIcon::FormatCountdown(int seconds, std::array<char, 8>& out) {
  if (seconds < 0) seconds = 0;
  const int minutes = (seconds / 60) % 60;
  const int rest = seconds % 60;
  out = {static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10), ':',
         static_cast<char>('0' + rest / 10), static_cast<char>('0' + rest % 10)};
  return {out.data(), 5};
}

void GiftIcon::Initialize(const platform::rx::Observable<int>& giftTimer) {
  timerSubscription.Dispose();
  // No value seen yet, so a stream that completes while empty opens nothing.
  lastSeconds = -1;
  timerSubscription = giftTimer.Subscribe(
      [this](int seconds) {
        lastSeconds = seconds;
        if (platform::ui::Text* label = countdownLabel.Get()) label->SetText(FormatCountdown(seconds, countdownBuffer));
      },
      [this] {
        // Only a countdown that ran out opens the gift; one dropped with the zone's record does not.
        if (lastSeconds == 0) PopupGift::Show(false);
      });
}

void GiftIcon::OnIconButtonClicked() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr || hub->Data().GiftClaimed) return;
  PopupGift::Show(true);
}

void GiftIcon::OnDisable() { timerSubscription.Dispose(); }

void GiftIcon::OnDestroy() {
  timerSubscription.Dispose();
  platform::Tweens::KillOwnedBy(*this);
}
