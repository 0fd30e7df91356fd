#pragma once

#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "ui/UIPopupPanel.h"

namespace platform {
class GameObject;
class Transform;
namespace ui {
class Button;
}
}  // namespace platform

// One to five stars, asked once per device. Five stars lead to the store
// page; fewer are thanked for.
class PopupRating : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupRating;

  struct StarItem {
    platform::Ref<platform::ui::Button> StarButton;
    platform::Ref<platform::GameObject> StarImageForeground;  // the filled star
  };

  platform::Ref<platform::GameObject> rateLayer;
  platform::Ref<platform::GameObject> thanksLayer;
  std::vector<platform::Ref<platform::ui::Button>> closeButtons;
  platform::Ref<platform::ui::Button> rateButton;
  platform::Ref<platform::Transform> starContainer;
  // The store's page address; the game's package name is appended.
  std::string storePageAddress;

  static void Describe(platform::Fields<PopupRating>& f);
  static PopupRating* Instance() { return instance.Get(); }
  static PopupRating* Show();

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;
  void SelectStar(int index);
  void Rate();
  int RatingValue() const { return ratingValue; }
  const std::vector<StarItem>& StarItems() const { return starItems; }
  // The page the last five-star rating asked for.
  const std::string& OpenedStorePage() const { return openedStorePage; }

 protected:
  void OnDestroy() override;

 private:
  static inline platform::Ref<PopupRating> instance;
  std::vector<StarItem> starItems;
  int ratingValue = 4;
  std::string openedStorePage;
};
