/*
 * Shows one upgrade row and carries out its purchase. Derived classes supply the state, the config
 * and the unlock rule; UpdateState turns these into the visible layer, the stat text and the
 * button types. The click handlers act on the button types set there, check again that the level
 * can rise, and meet in Purchase, which raises the level, saves and then tells the listeners.
 */
#include "ui/UpgradeItem.h"

#include <fmt/format.h>

#include "core/AudioAssistant.h"
#include "core/GameplayManager.h"
#include "data/UpgradeConfig.h"
#include "data/UpgradeState.h"
#include "data/UpgradeStateExtensions.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "services/AdManager.h"
#include "services/AnalyticManager.h"
#include "ui/ShopButton.h"
#include "util/VLVibrate.h"

namespace {
// Changes only the ASCII letters a to z; other bytes, including those of UTF-8 characters, pass
// through untouched.
std::string UpgradeItemUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}
}  // namespace

void UpgradeItem::Describe(platform::Fields<UpgradeItem>& f) {
  f.Add("lockedLayer", &UpgradeItem::lockedLayer)
      .Add("normalLayer", &UpgradeItem::normalLayer)
      .Add("iconImage", &UpgradeItem::iconImage)
      .Add("statsDescriptionLabel", &UpgradeItem::statsDescriptionLabel)
      .Add("statsUnitLabel", &UpgradeItem::statsUnitLabel)
      .Add("statsStateLabel", &UpgradeItem::statsStateLabel)
      .Add("shopButtonGroup", &UpgradeItem::shopButtonGroup)
      .Add("shopButtonBuy", &UpgradeItem::shopButtonBuy)
      .Add("shopButtonWatchAds", &UpgradeItem::shopButtonWatchAds)
      .Add("unlockNextZoneToUpgradePrompt", &UpgradeItem::unlockNextZoneToUpgradePrompt);
}

void UpgradeItem::Awake() {
  // The handlers capture a bare `this`, so each subscription is tied to this component with AddTo.
  if (ShopButton* buy = shopButtonBuy.Get()) buy->ButtonClicked().Subscribe([this] { OnBuyClicked(); }).AddTo(*this);
  if (ShopButton* ads = shopButtonWatchAds.Get()) {
    ads->ButtonClicked().Subscribe([this] { OnWatchAdsClicked(); }).AddTo(*this);
  }
}

void UpgradeItem::Start() { Prepare(); }

// Called from both Start and UpdateState, so the row is set up whichever comes first. The flag is
// raised before Initialize, so a call made from inside Initialize returns at once.
void UpgradeItem::Prepare() {
  if (prepared) return;
  prepared = true;
  Initialize();
  const UpgradeConfig* config = GetUpgradeConfig();
  if (config == nullptr) return;
  if (platform::ui::Text* label = statsDescriptionLabel.Get()) label->SetText(UpgradeItemUpper(config->statsName));
  if (platform::ui::Text* label = statsUnitLabel.Get()) label->SetText(UpgradeItemUpper(config->statsUnit) + ":");
}

std::string UpgradeItem::ValueText(const UpgradeConfig& config, int level) {
  return fmt::format("{}", config.FloatValueAtLevel(level));
}

bool UpgradeItem::CanRise() const {
  const Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  const UpgradeConfig* config = GetUpgradeConfig();
  GameplayManager* hub = GameplayManager::Instance();
  if (state == nullptr || config == nullptr || hub == nullptr) return false;
  // Levels count from 0: with 5 entries the last level is 4, and at level 4 the test 4 + 1 >= 5
  // ends the climb.
  if (state->CurrentUpgradeLevel + 1 >= config->EntryCount()) return false;
  const int zone = hub->Data().GetHighestUnlockedZoneIndex();
  // The second limit comes from the highest unlocked zone: with a limit of 3, level 2 may rise to
  // 3, but level 3 has to wait for another zone.
  return state->CurrentUpgradeLevel < config->GetMaxUpgradeLevelForZoneProgress(zone);
}

void UpgradeItem::UpdateState() {
  Prepare();
  const auto show = [](const platform::Ref<platform::GameObject>& object, bool shown) {
    if (platform::GameObject* o = object.Get()) o->SetActive(shown);
  };
  // A locked row shows only its locked layer; the texts and buttons are left as they are.
  if (!IsUnlocked()) {
    show(lockedLayer, true);
    show(normalLayer, false);
    return;
  }
  show(normalLayer, true);
  show(lockedLayer, false);
  // Both the shop buttons and the zone prompt are hidden first and at most one is shown again
  // below. The early returns, including the one at the top level, therefore leave neither visible.
  show(shopButtonGroup, false);
  show(unlockNextZoneToUpgradePrompt, false);
  const Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  const UpgradeConfig* config = GetUpgradeConfig();
  GameplayManager* hub = GameplayManager::Instance();
  if (state == nullptr || config == nullptr || hub == nullptr || config->EntryCount() == 0) return;
  if (platform::ui::Text* label = statsDescriptionLabel.Get()) label->SetText(config->statsName);
  const int level = state->CurrentUpgradeLevel;
  platform::ui::Text* stateLabel = statsStateLabel.Get();
  // Has to come before the text that reads level + 1, which has no entry at the top level.
  if (level + 1 >= config->EntryCount()) {
    if (stateLabel != nullptr) stateLabel->SetText(ValueText(*config, level) + " (MAX)");
    return;
  }
  if (stateLabel != nullptr) {
    stateLabel->SetText(ValueText(*config, level) + " \u2192 " + ValueText(*config, level + 1));
  }
  // The state, config and hub exist and a further level is known by now, so a false answer here
  // can only mean the zone limit. That is why the prompt to unlock a zone is the right thing to
  // show.
  if (!CanRise()) {
    show(unlockNextZoneToUpgradePrompt, true);
    return;
  }
  show(shopButtonGroup, true);
  if (ShopButton* buy = shopButtonBuy.Get()) {
    buy->SetPriceInMoney(state->NextUpgradePrice);
    // The type is more than a look: OnBuyClicked reads it back to choose between buying and the
    // notice of missing money. Having exactly the price counts as enough.
    buy->SetButtonType(hub->Data().Money() < state->NextUpgradePrice ? ShopButton::ShopButtonType::InsufficientMoney
                                                                     : ShopButton::ShopButtonType::BuyWithMoney);
  }
  if (ShopButton* ads = shopButtonWatchAds.Get()) ads->SetButtonType(ShopButton::ShopButtonType::BuyByWatchingAds);
}

void UpgradeItem::OnBuyClicked() {
  GameplayManager* hub = GameplayManager::Instance();
  ShopButton* buy = shopButtonBuy.Get();
  if (hub == nullptr || buy == nullptr) return;
  // Reflects the money at the last UpdateState; SubtractMoney below has the final say at the
  // moment of the click.
  if (buy->ButtonType() == ShopButton::ShopButtonType::InsufficientMoney) {
    hub->Data().NotifyInsufficientMoney();
    return;
  }
  if (buy->ButtonType() != ShopButton::ShopButtonType::BuyWithMoney) return;
  // The level must still be able to rise before any money goes.
  if (!CanRise()) return;
  const Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  // Taking the money is the last condition, so a failed check before it costs nothing, and a
  // refused payment stops the purchase.
  if (state == nullptr || !hub->Data().SubtractMoney(state->NextUpgradePrice)) return;
  Purchase();
}

void UpgradeItem::OnWatchAdsClicked() {
  ShopButton* ads = shopButtonWatchAds.Get();
  if (ads == nullptr || ads->ButtonType() != ShopButton::ShopButtonType::BuyByWatchingAds || !CanRise()) return;
  // The reward arrives through a callback, and the row may be gone by then. The Ref lets the
  // callback find that out instead of using a dead pointer.
  platform::Ref<UpgradeItem> self(this);
  AdManager::ShowRewardedAds("GetUpgrade", [self] {
    if (UpgradeItem* item = self.Get()) item->Purchase();
  });
}

// The common end of both ways to pay. It fetches the state, config and hub afresh, since an advert
// may have run since the click.
void UpgradeItem::Purchase() {
  Tamberlin::Data::UpgradeState* state = GetUpgradeState();
  const UpgradeConfig* config = GetUpgradeConfig();
  GameplayManager* hub = GameplayManager::Instance();
  if (state == nullptr || config == nullptr || hub == nullptr) return;
  // When the level does not rise, nothing after this happens: no save, sound, event or analytics
  // entry.
  if (!Tamberlin::Data::UpgradeStateExtensions::TryUgrade(*state, *config)) return;
  hub->SaveData();
  OnUpgraded();
  if (AudioAssistant* audio = AudioAssistant::DirectInstance()) audio->Shot(SoundType::Upgrade);
  VLVibrate::Haptic(VlHapticTypes::Success);
  // Sent after the level has risen and been saved, so a subscriber that reads the state sees the
  // new level.
  stateChanged.OnNext();
  AnalyticManager::LogEvent("upgrade", {{"upgrade_id", config->analyticFriendlyID},
                                        {"level", std::to_string(state->CurrentUpgradeLevel)}});
}
