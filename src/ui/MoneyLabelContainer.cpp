/*
 * Gives flying money its target point and bumps the icon when asked. Both work from the icon's
 * transform, which may be unset: the position then falls back to this object, and a pulse is only
 * counted.
 */
#include "ui/MoneyLabelContainer.h"

#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweens.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

void MoneyLabelContainer::Describe(platform::Fields<MoneyLabelContainer>& f) {
  f.Add("moneyLabel", &MoneyLabelContainer::moneyLabel).Add("moneyIconTransform", &MoneyLabelContainer::moneyIconTransform);
}

platform::Vector2 MoneyLabelContainer::MoneyIconPosition() const {
  // Lays out first, so the rectangle read below reflects pending layout changes.
  if (platform::ui::UiSystem* ui = platform::ui::UiSystem::Current()) ui->UpdateLayout();
  platform::Transform* icon = moneyIconTransform.Get();
  platform::GameObject& object = icon != nullptr ? icon->gameObject() : gameObject();
  return platform::ui::RectTransform::Of(object).CanvasRect().center();
}

void MoneyLabelContainer::Pulse() {
  ++pulses;
  platform::Transform* icon = moneyIconTransform.Get();
  if (icon == nullptr) return;
  platform::Tweens::KillOwnedBy(*this);
  // Pulses can come faster than the 0.1 s bump lasts; stopping the old one and restoring scale 1
  // keeps a cut-off bump from leaving the icon enlarged.
  platform::Tweens::Kill(*icon);
  icon->SetLocalScale(platform::Vector3(1.0f));
  platform::Tweens::Sequence()
      .Append(platform::Tweens::Scale(*icon, 1.1f, 0.05f))
      .Append(platform::Tweens::Scale(*icon, 1.0f, 0.05f))
      .SetLink(*this);
}

void MoneyLabelContainer::OnDestroy() { platform::Tweens::KillOwnedBy(*this); }
