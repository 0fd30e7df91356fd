#pragma once

#include <functional>

#include "platform/core/Ref.h"
#include "util/MoneyUtils.h"
#include "util/VLBehaviour.h"

namespace platform {
class GameObject;
template <class T>
class Fields;
namespace ui {
class Button;
class RectTransform;
class Text;
}  // namespace ui
}  // namespace platform

// The icon that slides in at the screen's edge with a reward on offer (the
// ATM's money) and slides out when the offer ends or is taken.
class NotificationIcon : public VLBehaviour {
 public:
  platform::Ref<platform::GameObject> graphicsRoot;
  platform::Ref<platform::ui::Button> notificationButton;
  platform::Ref<platform::GameObject> adsIcon;
  platform::Ref<platform::ui::Text> amountLabel;
  platform::Ref<platform::ui::RectTransform> idlePoint;
  platform::Ref<platform::ui::RectTransform> hidePoint;

  static void Describe(platform::Fields<NotificationIcon>& f);

  void Show(int rewardAmount, bool isFree, std::function<void()> onClickedAction);
  void Hide(bool immediate);
  bool IsHidden() const { return isHidden; }
  bool IsFree() const { return isFree; }
  int RewardAmount() const { return rewardAmount; }
  void OnNotificationButtonClicked();

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void MoveTo(const platform::ui::RectTransform* point, float duration, bool in);

  platform::Ref<platform::ui::RectTransform> iconTransform;
  std::function<void()> onClickedAction;
  bool isHidden = false;
  bool isFree = false;
  int rewardAmount = 0;
  MoneyUtils::Buffer amountBuffer{};
};
