/*
 * Shows the money stream while enabled: the first value appears at once, later ones are counted to
 * from the amount on display. Disabling ends both the subscription and the count.
 */
#include "ui/MoneyTween.h"

#include "core/GameplayManager.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

void MoneyTween::Describe(platform::Fields<MoneyTween>& f) { f.Add("moneyText", &MoneyTween::moneyText); }

void MoneyTween::Show(int money) {
  _currentMoney = money;
  if (platform::ui::Text* text = moneyText.Get()) text->SetText(MoneyUtils::FormatMoneyInto(buffer, money, 2));
}

void MoneyTween::OnEnable() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  // The game's money, not a session copy: the first value (replayed) shows at once.
  bool first = true;
  // The flag is copied into the lambda, so each enabling starts with a fresh one.
  moneySubscription = hub->Data().MoneyObservable().Subscribe([this, first](int money) mutable {
    // A change during a count takes over from the shown amount: at 150 on the way to 200, a new
    // 300 counts from 150 to 300.
    platform::Tweens::KillOwnedBy(*this);
    if (first) {
      first = false;
      Show(money);
      return;
    }
    platform::Tweens::To<int>([this] { return _currentMoney; }, [this](int v) { Show(v); }, money, 0.2f)
        .SetEase(platform::Ease::Linear)
        .SetLink(*this);
  });
}

void MoneyTween::OnDisable() {
  moneySubscription.Dispose();
  platform::Tweens::KillOwnedBy(*this);
}

void MoneyTween::OnDestroy() { moneySubscription.Dispose(); }
