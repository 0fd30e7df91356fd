/*
 * At start, hands the attention dot the stream that says whether a player upgrade can be bought;
 * without a manager or a dot it does nothing.
 */
#include "ui/PlayerUpgradeButton.h"

#include "core/GameplayManager.h"
#include "platform/data/Fields.h"
#include "ui/attention/AttentionDot.h"

void PlayerUpgradeButton::Describe(platform::Fields<PlayerUpgradeButton>& f) {
  f.Add("attentionDot", &PlayerUpgradeButton::attentionDot);
}

void PlayerUpgradeButton::Start() {
  GameplayManager* hub = GameplayManager::Instance();
  AttentionDot* dot = attentionDot.Get();
  if (hub == nullptr || dot == nullptr) return;
  dot->Initialize(hub->Data().PlayerUpgradePurchasableStateObservable());
}
