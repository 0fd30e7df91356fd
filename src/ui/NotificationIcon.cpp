/*
 * Slides an offer icon between two anchor points and runs the offer's action on a click. Show
 * stores the action, fills in the label and moves the icon to the idle point; Hide forgets the
 * action and moves it back, switching the graphics off at the end. Both stop the running slide
 * first, so the latest call decides where the icon goes.
 */
#include "ui/NotificationIcon.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void NotificationIcon::Describe(platform::Fields<NotificationIcon>& f) {
  f.Add("graphicsRoot", &NotificationIcon::graphicsRoot)
      .Add("notificationButton", &NotificationIcon::notificationButton)
      .Add("adsIcon", &NotificationIcon::adsIcon)
      .Add("amountLabel", &NotificationIcon::amountLabel)
      .Add("idlePoint", &NotificationIcon::idlePoint)
      .Add("hidePoint", &NotificationIcon::hidePoint);
}

void NotificationIcon::Awake() {
  if (platform::ui::Button* button = notificationButton.Get()) {
    button->onClick().AddListener(*this, [this] { OnNotificationButtonClicked(); });
  }
  iconTransform = &platform::ui::RectTransform::Of(gameObject());
  // The icon starts out flagged as not hidden, so this call does the full work of parking it and
  // switching the graphics off. It needs the transform set just above.
  Hide(true);
}

void NotificationIcon::Show(int amount, bool free, std::function<void()> action) {
  onClickedAction = std::move(action);
  isHidden = false;
  rewardAmount = amount;
  isFree = free;
  if (platform::ui::Text* label = amountLabel.Get()) label->SetText(MoneyUtils::FormatMoneyInto(amountBuffer, amount, 2));
  if (platform::GameObject* ads = adsIcon.Get()) ads->SetActive(!free);
  if (platform::GameObject* root = graphicsRoot.Get()) root->SetActive(true);
  // Besides the movement, this drops a slide-out's completion step, which would otherwise switch
  // off the graphics just turned on.
  platform::Tweens::KillOwnedBy(*this);
  MoveTo(idlePoint.Get(), 0.5f, true);
}

void NotificationIcon::Hide(bool immediate) {
  // Cleared ahead of the early return and before any slide, so a click during the slide-out does
  // nothing.
  onClickedAction = nullptr;
  if (isHidden) return;
  isHidden = true;
  platform::Tweens::KillOwnedBy(*this);
  if (immediate) {
    platform::ui::RectTransform* icon = iconTransform.Get();
    if (const platform::ui::RectTransform* hide = hidePoint.Get(); icon != nullptr && hide != nullptr) {
      icon->SetAnchoredPosition(hide->anchoredPosition());
    }
    if (platform::GameObject* root = graphicsRoot.Get()) root->SetActive(false);
    return;
  }
  MoveTo(hidePoint.Get(), 0.4f, false);
}

void NotificationIcon::MoveTo(const platform::ui::RectTransform* point, float duration, bool in) {
  // The tween callbacks hold their own reference and test it at each step, as the transform may go
  // while the slide runs.
  platform::Ref<platform::ui::RectTransform> icon = iconTransform;
  if (!icon || point == nullptr) return;
  platform::Tween move = platform::Tweens::To<platform::Vector2>(
      [icon] { return icon ? icon->anchoredPosition() : platform::Vector2(0.0f); },
      [icon](platform::Vector2 v) {
        if (icon) icon->SetAnchoredPosition(v);
      },
      point->anchoredPosition(), duration);
  move.SetEase(in ? platform::Ease::OutBack : platform::Ease::InBack).SetLink(*this);
  // Only a slide-out ends by switching the graphics off; they must stay visible until the icon has
  // arrived.
  if (!in) {
    move.OnComplete([this] {
      if (platform::GameObject* root = graphicsRoot.Get()) root->SetActive(false);
    });
  }
}

void NotificationIcon::OnNotificationButtonClicked() {
  if (onClickedAction) {
    // The action may hide the icon, which forgets it.
    std::function<void()> action = onClickedAction;
    action();
  }
}

void NotificationIcon::OnDestroy() { platform::Tweens::KillOwnedBy(*this); }
