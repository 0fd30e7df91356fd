#pragma once

#include <vector>

#include "platform/core/InterfaceRef.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "ui/UIPopupPanel.h"

namespace platform::ui {
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
}  // namespace platform::ui

class IMapCameraController;

// The zone seen from above with a marker over every site. Dragging the map
// slides the map camera over the zone within its bounds.
class PopupMap : public UIPopupPanel {
 public:
  static constexpr UiPanelType PanelId = UiPanelType::PopupMap;

  std::vector<platform::Ref<platform::ui::Button>> closeButtons;
  platform::Ref<platform::ui::ScrollRect> scrollRect;
  platform::Ref<platform::ui::RectTransform> scrollContentTransform;

  static void Describe(platform::Fields<PopupMap>& f);
  static PopupMap* Instance() { return instance.Get(); }
  static PopupMap* Show();

  UiPanelType GetID() const override { return PanelId; }
  void OnAppear() override;
  void RegisterEvent() override;
  void UnregisterEvent() override;
  void Close() override;

  // The content's extra size over the viewport: the camera's bounds at the
  // map's scale, so the map moves under the finger.
  static platform::Vector2 ContentExtent(const platform::Vector2& boundsSize, float orthographicSize,
                                         float canvasHeight);

 protected:
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void FollowScroll();
  // The play screen's buttons would cover the map: hidden while it is open.
  void ToggleHud(bool visible);

  static inline platform::Ref<PopupMap> instance;
  // The hub's, taken at every opening.
  platform::InterfaceRef<IMapCameraController> mapCameraController;
  platform::Vector2 lastNormalized{-1.0f, -1.0f};
  platform::Ref<platform::ui::CanvasGroup> hiddenHud;
};
