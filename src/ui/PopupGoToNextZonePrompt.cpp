/*
 * Puts the prompt on screen, fills it in and turns its buttons into actions. Show builds the panel
 * through the GUI manager and gives null when there is no manager or no matching panel; the caller
 * then passes the amount and the travel action to Initialize. Stay and the close buttons just
 * close, while the travel button goes through Travel, which closes and then runs the stored
 * action.
 */
#include "ui/PopupGoToNextZonePrompt.h"

#include <string>

#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/GUIManager.h"

void PopupGoToNextZonePrompt::Describe(platform::Fields<PopupGoToNextZonePrompt>& f) {
  f.Base<UIPopupPanel>()
      .Add("closeButtons", &PopupGoToNextZonePrompt::closeButtons)
      .Add("minimumMoneyLabel", &PopupGoToNextZonePrompt::minimumMoneyLabel)
      .Add("stayButton", &PopupGoToNextZonePrompt::stayButton)
      .Add("travelButton", &PopupGoToNextZonePrompt::travelButton);
}

PopupGoToNextZonePrompt* PopupGoToNextZonePrompt::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* popup = dynamic_cast<PopupGoToNextZonePrompt*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  instance = popup;
  // Init empties the action, so Initialize must come after Show; called earlier, its action would
  // be wiped.
  popup->Init();
  popup->OnAppear();
  return popup;
}

void PopupGoToNextZonePrompt::Init() { onTravelAction = nullptr; }

void PopupGoToNextZonePrompt::Initialize(int minimumMoney, std::function<void()> travelAction) {
  if (platform::ui::Text* label = minimumMoneyLabel.Get()) label->SetText(std::to_string(minimumMoney));
  onTravelAction = std::move(travelAction);
}

void PopupGoToNextZonePrompt::OnAppear() {
  instance = this;
  UIPopupPanel::OnAppear();
}

void PopupGoToNextZonePrompt::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
  if (platform::ui::Button* b = stayButton.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  if (platform::ui::Button* b = travelButton.Get()) b->onClick().AddListener(*this, [this] { Travel(); });
}

void PopupGoToNextZonePrompt::UnregisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
  for (const auto* ref : {&stayButton, &travelButton}) {
    if (platform::ui::Button* b = ref->Get()) b->onClick().RemoveListeners(*this);
  }
}

// The exchange leaves the member empty, so a second click finds nothing to run.
void PopupGoToNextZonePrompt::Travel() {
  // Taken before closing: the action may load another zone.
  std::function<void()> action = std::exchange(onTravelAction, nullptr);
  Close();
  if (action) action();
}

void PopupGoToNextZonePrompt::Close() {
  // The check keeps a newer prompt registered if it has already taken over the static reference.
  if (instance == this) instance.Reset();
  UIPopupPanel::Close();
}

void PopupGoToNextZonePrompt::OnDestroy() {
  // Covers a prompt destroyed without passing through Close.
  if (instance == this) instance.Reset();
  UIPopupPanel::OnDestroy();
}
