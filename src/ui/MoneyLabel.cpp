#include "ui/MoneyLabel.h"

#include "core/GameplayManager.h"

void MoneyLabel::Start() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  // The money stream replays its value, so the label is right from the first frame.
  moneySubscription.Set(hub->Data().MoneyObservable().Subscribe([this](int money) {
    if (platform::ui::Text* text = label.Get()) text->SetText(MoneyUtils::FormatMoneyInto(buffer, money, 2));
  }));
}

void MoneyLabel::OnDestroy() { moneySubscription.Dispose(); }

void MoneyLabel::Describe(platform::Fields<MoneyLabel>& f) { f.Add("label", &MoneyLabel::label); }
