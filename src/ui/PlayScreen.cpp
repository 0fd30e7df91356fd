/*
 * Connects the play screen to the gameplay data: money label, buttons, gift countdown and steering
 * hint. Show asks GUIManager for the panel, records it as the instance and calls OnAppear, which
 * runs Init. RegisterEvent and Init put their subscriptions into one container, and
 * UnregisterEvent empties it, so the data stops calling into the screen. The money box shakes
 * around a rest position remembered from the first shake. The instance is dropped when the screen
 * disappears or is destroyed.
 */
#include "ui/PlayScreen.h"

#include <cmath>

#include "core/GameplayManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/AnalyticManager.h"
#include "ui/GUIManager.h"
#include "ui/GiftIcon.h"
#include "ui/JoystickTutorialPanel.h"
#include "ui/MoneyLabelContainer.h"
#include "ui/NotificationIcon.h"
#include "ui/PopupPlayerManage.h"
#include "ui/PopupSetting.h"

void PlayScreen::Describe(platform::Fields<PlayScreen>& f) {
  f.Base<UIPanel>()
      .Add("moneyContainerTransform", &PlayScreen::moneyContainerTransform)
      .Add("moneyLabel", &PlayScreen::moneyLabel)
      .Add("moneyLabelContainer", &PlayScreen::moneyLabelContainer)
      .Add("settingButton", &PlayScreen::settingButton)
      .Add("mapButton", &PlayScreen::mapButton)
      .Add("playerUpgradeButton", &PlayScreen::playerUpgradeButton)
      .Add("giftIcon", &PlayScreen::giftIcon)
      .Add("notificationIcon", &PlayScreen::notificationIcon)
      .Add("buffContainer", &PlayScreen::buffContainer)
      .Add("joystickTutorialPlaceholder", &PlayScreen::joystickTutorialPlaceholder)
      .Add("joystickTutorialPanelPrefab", &PlayScreen::joystickTutorialPanelPrefab)
      .Add("debugMoneyButton", &PlayScreen::debugMoneyButton)
      .Add("debugBuffButton", &PlayScreen::debugBuffButton);
}

// Returns null without a GUIManager or when the panel it gives is not a PlayScreen, so callers
// have to check.
PlayScreen* PlayScreen::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* screen = dynamic_cast<PlayScreen*>(gui->NewPanel(PanelId));
  if (screen == nullptr) return nullptr;
  // Recorded before OnAppear, so code reached from there already finds the screen through
  // Instance().
  instance = screen;
  screen->OnAppear();
  return screen;
}

void PlayScreen::OnAppear() {
  UIPanel::OnAppear();
  Init();
}

void PlayScreen::RegisterEvent() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub != nullptr) {
    // The callback captures this, so the subscription must not outlive the screen; UnregisterEvent
    // clears it.
    eventSubscriptions.Add(hub->Data().MoneyObservable().Subscribe([this](int money) { SetMoneyLabel(money); }));
  }
  if (platform::ui::Button* b = settingButton.Get()) b->onClick().AddListener(*this, [this] { OnSettingButtonClicked(); });
  if (platform::ui::Button* b = mapButton.Get()) b->onClick().AddListener(*this, [this] { OnMapButtonClicked(); });
  if (platform::ui::Button* b = playerUpgradeButton.Get()) {
    b->onClick().AddListener(*this, [this] { OnPlayerUpgradeButtonClicked(); });
  }
  if (platform::GameObject* debug = debugMoneyButton.Get()) debug->SetActive(false);
}

void PlayScreen::Init() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr) return;
  Tamberlin::Data::GameplayData& data = hub->Data();
  // A gift whose coins were still flying when the game went: it was credited,
  // so the next one starts.
  if (data.GiftClaimed) {
    // Reset before the icon is given its countdown below, so that it follows the new one. Saving
    // at once keeps the claimed mark from being found again at the next start.
    data.ResetGift();
    hub->SaveData();
  }
  // The countdown running now, and every new one after a claim.
  if (GiftIcon* gift = giftIcon.Get()) gift->Initialize(data.GiftCountdownTimerObservable());
  eventSubscriptions.Add(data.GiftAvailableObservable().Subscribe([this] {
    // Looked up again because the callback runs later, when the manager or the icon may be gone.
    GameplayManager* current = GameplayManager::Instance();
    if (GiftIcon* gift = giftIcon.Get(); gift != nullptr && current != nullptr) {
      gift->Initialize(current->Data().GiftCountdownTimerObservable());
    }
  }));
  eventSubscriptions.Add(data.InsufficientMoneyObservable().Subscribe([this] { OnInsufficientMoney(); }));
  ShowJoystickTutorialIfNeeded();
}

void PlayScreen::ShowJoystickTutorialIfNeeded() {
  GameplayManager* hub = GameplayManager::Instance();
  if (hub == nullptr || hub->Data().HandTutorialShowed || !joystickTutorialPanelPrefab) return;
  platform::Transform* place = joystickTutorialPlaceholder.Get();
  if (place == nullptr || place->childCount() > 0) return;  // already showing
  platform::GameObject* object = platform::Instantiate(joystickTutorialPanelPrefab, place);
  auto* panel = object != nullptr ? object->GetComponent<JoystickTutorialPanel>() : nullptr;
  if (panel == nullptr) return;
  // Marked on dismissal and not on showing, so a hint that was never dismissed can appear again.
  // The action captures nothing of the screen and works even after it has gone.
  panel->SetPanelDismissedAction([] {
    if (GameplayManager* current = GameplayManager::Instance()) current->Data().MarkJoystickTutorialShowed();
  });
}

void PlayScreen::UnregisterEvent() {
  eventSubscriptions.Clear();
  // Undoes the button listeners of RegisterEvent. Without this a second registration would make
  // one click act twice.
  for (const auto* ref : {&settingButton, &mapButton, &playerUpgradeButton}) {
    if (platform::ui::Button* b = ref->Get()) b->onClick().RemoveListeners(*this);
  }
}

void PlayScreen::OnDisappear() {
  UIPanel::OnDisappear();
  // Another screen may already have taken the slot; it must not be cleared by the old one.
  if (instance == this) instance.Reset();
}

void PlayScreen::SetMoneyLabel(int amount) {
  if (platform::ui::Text* label = moneyLabel.Get()) label->SetText(MoneyUtils::FormatMoneyInto(moneyBuffer, amount, 2));
}

void PlayScreen::OnInsufficientMoney() { TryShakeMoneyLabel(); }

void PlayScreen::TryShakeMoneyLabel() {
  platform::Ref<platform::ui::RectTransform> box = moneyContainerTransform;
  if (!box) return;
  // Counted only when there is a box to shake, and before the tween is made, so a shake that gets
  // cut short counts too.
  ++shakes;
  // A repeated shake restarts from the resting place instead of stacking.
  if (!moneyBoxRestKnown) {
    // Read at the first shake, before any shake has moved the box. A later reading could take a
    // place in mid swing for the rest position.
    moneyBoxRest = box->anchoredPosition();
    moneyBoxRestKnown = true;
  }
  // The old shake has to stop before the box is put back, or its next step would move it away
  // again.
  platform::Tweens::Kill(box->transform());
  box->SetAnchoredPosition(moneyBoxRest);
  const platform::Vector2 rest = moneyBoxRest;
  constexpr float Strength = 10.0f;
  constexpr float Vibrato = 10.0f;
  // Tweens a bare progress from 0 to 1 in half a second; the setter turns it into an offset from
  // rest.
  platform::Tweens::To<float>([] { return 0.0f; },
                              [box, rest](float t) {
                                if (!box) return;
                                // Ten swings that fade out, alternating sideways and up and down.
                                const float fade = 1.0f - t;
                                // At t = 0.5 the phase is 10 pi and fade is 0.5, so neither axis
                                // strays more than 5 units. At t = 1 fade is 0 and the box ends
                                // exactly at rest. The factor 1.3 on the cosine keeps the two axes
                                // out of step.
                                const float phase = t * Vibrato * 2.0f * 3.14159265f;
                                box->SetAnchoredPosition(
                                    rest + platform::Vector2(std::sin(phase), std::cos(phase * 1.3f)) * Strength * fade);
                              },
                              1.0f, 0.5f)
      .SetEase(platform::Ease::Linear)
      .SetTarget(box->transform())
      .SetLink(*this);
}

void PlayScreen::OnSettingButtonClicked() { PopupSetting::Show(); }

void PlayScreen::OnMapButtonClicked() {
  // Logged before the checks, so the click counts even when there is no map to open.
  AnalyticManager::LogEvent("open_map");
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr || !gui->HasTemplate(UiPanelType::PopupMap)) return;
  if (UIPanel* map = gui->NewPanel(UiPanelType::PopupMap)) map->OnAppear();
}

void PlayScreen::OnPlayerUpgradeButtonClicked() {
  PopupPlayerManage::Show();
  AnalyticManager::LogEvent("open_player_upgrade_ui");
}

void PlayScreen::OnDestroy() {
  // Repeated from OnDisappear for a screen that is destroyed without disappearing first.
  if (instance == this) instance.Reset();
  platform::Tweens::KillOwnedBy(*this);
  // The shake is linked to the screen but aimed at the box, hence a kill for each.
  if (platform::ui::RectTransform* box = moneyContainerTransform.Get()) platform::Tweens::Kill(box->transform());
}

MoneyLabelContainer* PlayScreen::MoneyLabelContainerOf() const { return moneyLabelContainer.Get(); }

NotificationIcon* PlayScreen::NotificationIconOf() const { return notificationIcon.Get(); }

platform::Transform* PlayScreen::BuffContainer() const { return buffContainer.Get(); }
