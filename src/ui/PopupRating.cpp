/*
 * Runs a star-rating popup with one layer for rating and one for thanks. RegisterEvent builds the
 * star list from the children of a container and hooks the star buttons to SelectStar; OnAppear
 * shows the rating layer and picks the last star if the list is already filled. Rate turns the
 * chosen index into a logged store address or a short notification, then marks the rating as done,
 * saves, logs an event and swaps the layers.
 */
#include "ui/PopupRating.h"

#include "core/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "services/AnalyticManager.h"
#include "ui/GUIManager.h"
#include "ui/PopupNotification.h"

void PopupRating::Describe(platform::Fields<PopupRating>& f) {
  f.Base<UIPopupPanel>()
      .Add("rateLayer", &PopupRating::rateLayer)
      .Add("thanksLayer", &PopupRating::thanksLayer)
      .Add("closeButtons", &PopupRating::closeButtons)
      .Add("rateButton", &PopupRating::rateButton)
      .Add("starContainer", &PopupRating::starContainer)
      .Add("storePageAddress", &PopupRating::storePageAddress)
      .Add("ratingValue", &PopupRating::ratingValue);
}

PopupRating* PopupRating::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* popup = dynamic_cast<PopupRating*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  instance = popup;
  popup->OnAppear();
  return popup;
}

void PopupRating::OnAppear() {
  UIPopupPanel::OnAppear();
  if (platform::GameObject* rate = rateLayer.Get()) rate->SetActive(true);
  if (platform::GameObject* thanks = thanksLayer.Get()) thanks->SetActive(false);
  // Indexes count from zero: with five stars this selects 4, the full row. With an empty list
  // ratingValue keeps the value it had.
  if (!starItems.empty()) SelectStar(static_cast<int>(starItems.size()) - 1);
}

void PopupRating::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
  if (platform::ui::Button* b = rateButton.Get()) b->onClick().AddListener(*this, [this] { Rate(); });
  // Child i is star i; its second child is the filled star.
  starItems.clear();
  // The list was emptied first, so registering again does not append the same stars twice. With no
  // container it stays empty.
  if (platform::Transform* container = starContainer.Get()) {
    for (int i = 0; i < container->childCount(); ++i) {
      platform::GameObject& star = container->GetChild(i).gameObject();
      StarItem item;
      item.StarButton = star.GetComponent<platform::ui::Button>();
      // A star with fewer than two children gets no foreground; SelectStar then skips its image
      // but can still choose it.
      if (star.transform().childCount() > 1) item.StarImageForeground = star.transform().GetChild(1).gameObject();
      if (platform::ui::Button* button = item.StarButton.Get()) {
        // The index is captured by value, so each button keeps its own number after the loop has
        // moved on.
        button->onClick().AddListener(*this, [this, i] { SelectStar(i); });
      }
      // Pushed even when the star has no button, which keeps the list position equal to the child
      // index the listeners pass on.
      starItems.push_back(item);
    }
  }
}

void PopupRating::UnregisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
  if (platform::ui::Button* b = rateButton.Get()) b->onClick().RemoveListeners(*this);
  // Relies on the list RegisterEvent built, so the list must not be emptied before these listeners
  // are removed.
  for (const StarItem& item : starItems) {
    if (platform::ui::Button* b = item.StarButton.Get()) b->onClick().RemoveListeners(*this);
  }
}

void PopupRating::SelectStar(int index) {
  for (int j = 0; j < static_cast<int>(starItems.size()); ++j) {
    if (platform::GameObject* filled = starItems[static_cast<size_t>(j)].StarImageForeground.Get()) {
      // Fills every star up to the chosen one: index 2 of five lights stars 0, 1 and 2 and turns
      // off 3 and 4.
      filled->SetActive(j <= index);
    }
  }
  ratingValue = index;
}

void PopupRating::Rate() {
  Close();
  // Above 3 means index 4, the fifth star. Index 3, the fourth star, already takes the feedback
  // branch.
  if (ratingValue > 3) {
    GameManager* session = GameManager::DirectInstance();
    const std::string package = session != nullptr ? session->gameSetting.packageName : std::string();
    // The desktop build has no store: the address is logged, never run.
    openedStorePage = storePageAddress + package;
    platform::Log::Info("store page: " + openedStorePage);
  } else {
    PopupNotification::Show("Thank you for your feedback!", 3.0f);
  }
  // RatingDone is set whatever the score, and saved at once.
  if (GameManager* session = GameManager::DirectInstance()) {
    session->data.User.RatingDone = true;
    session->SaveData();
  }
  AnalyticManager::LogEvent("RateAction", {{"value", std::string("Yes")}});
  if (platform::GameObject* rate = rateLayer.Get()) rate->SetActive(false);
  if (platform::GameObject* thanks = thanksLayer.Get()) thanks->SetActive(true);
}

void PopupRating::Close() {
  UIPopupPanel::Close();
  if (instance == this) instance.Reset();
}

void PopupRating::OnDestroy() {
  if (instance == this) instance.Reset();
  UIPopupPanel::OnDestroy();
}
