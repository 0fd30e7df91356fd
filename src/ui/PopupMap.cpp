/*
 * Opens a scrollable map and keeps the map camera in step with the scroll position. OnAppear sizes
 * the scroll content from the camera's bounds, starts at the player's position, then switches on
 * the camera and markers and hides the HUD. From then on LateUpdate passes scroll changes to the
 * camera, and Close undoes the opening steps.
 */
#include "ui/PopupMap.h"

#include <algorithm>

#include "core/GameplayManager.h"
#include "core/IMapCameraController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "player/PlayerController.h"
#include "ui/GUIManager.h"
#include "ui/PlayScreen.h"

void PopupMap::Describe(platform::Fields<PopupMap>& f) {
  f.Base<UIPopupPanel>()
      .Add("closeButtons", &PopupMap::closeButtons)
      .Add("scrollRect", &PopupMap::scrollRect)
      .Add("scrollContentTransform", &PopupMap::scrollContentTransform);
}

PopupMap* PopupMap::Show() {
  GUIManager* gui = GUIManager::DirectInstance();
  if (gui == nullptr) return nullptr;
  auto* popup = dynamic_cast<PopupMap*>(gui->NewPanel(PanelId));
  if (popup == nullptr) return nullptr;
  instance = popup;
  popup->OnAppear();
  return popup;
}

// The orthographic size is half the view height, so the view spans twice that many world units.
// With bounds of 40 x 60, size 10 and canvas height 960, the scale is 960 / 20 = 48 and the result
// 1920 x 2880. A size or height of zero or less gives no extent, which also avoids the division by
// zero.
platform::Vector2 PopupMap::ContentExtent(const platform::Vector2& boundsSize, float orthographicSize,
                                          float canvasHeight) {
  if (orthographicSize <= 0.0f || canvasHeight <= 0.0f) return {0.0f, 0.0f};
  const float unitsPerMetre = canvasHeight / (2.0f * orthographicSize);
  return {std::max(boundsSize.x, 0.0f) * unitsPerMetre, std::max(boundsSize.y, 0.0f) * unitsPerMetre};
}

void PopupMap::OnAppear() {
  instance = this;
  GameplayManager* hub = GameplayManager::Instance();
  mapCameraController = hub != nullptr ? hub->MapCameraController() : nullptr;
  IMapCameraController* camera = mapCameraController.Get();
  platform::ui::ScrollRect* scroll = scrollRect.Get();
  if (camera != nullptr && scroll != nullptr) {
    // Fallback height for when no canvas is found or its height is still zero.
    float canvasHeight = 960.0f;
    if (platform::ui::RectTransform* content = scrollContentTransform.Get()) {
      if (const platform::ui::Canvas* canvas = content->canvas(); canvas != nullptr && canvas->size().y > 0.0f) {
        canvasHeight = canvas->size().y;
      }
      // Stretched over the viewport, plus the bounds at the map's scale: the
      // content keeps the bounds' proportions beyond what the screen shows.
      content->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
      content->SetPivot({0.5f, 0.5f});
      content->SetAnchoredPosition({0.0f, 0.0f});
      // With the anchors stretched, the size delta is added to the parent's size instead of
      // replacing it.
      content->SetSizeDelta(ContentExtent(camera->GetBoundsSize(), camera->OrthographicSize(), canvasHeight));
    }
    // The map opens over the keeper.
    platform::Vector2 start{0.5f, 0.5f};
    if (const PlayerController* keeper = PlayerController::Current()) {
      start = camera->NormalizedPositionOf(keeper->transform().position());
    }
    // Leftover scroll motion is stopped before the position is set, or it could carry the map off
    // the start point.
    scroll->StopMovement();
    scroll->SetNormalizedPosition(start);
    camera->SetPosition(start.x, start.y);
    // Remembered so that FollowScroll does not take the starting position for a drag.
    lastNormalized = start;
    camera->SetActiveState(true);
  }
  if (hub != nullptr) hub->ToggleMapMarkerEntitiesVisibility(true);
  ToggleHud(false);
  UIPopupPanel::OnAppear();
}

// Hiding looks up the HUD's canvas group and keeps it; showing acts on the kept one and then
// forgets it. A second call to show therefore does nothing, which lets both Close and OnDestroy
// make it.
void PopupMap::ToggleHud(bool visible) {
  if (!visible) {
    const PlayScreen* hud = PlayScreen::Instance();
    hiddenHud = hud != nullptr ? hud->gameObject().GetComponent<platform::ui::CanvasGroup>() : nullptr;
  }
  platform::ui::CanvasGroup* group = hiddenHud.Get();
  if (group == nullptr) return;
  group->SetAlpha(visible ? 1.0f : 0.0f);
  group->SetBlocksRaycasts(visible);
  group->SetInteractable(visible);
  if (visible) hiddenHud.Reset();
}

void PopupMap::LateUpdate() { FollowScroll(); }

void PopupMap::FollowScroll() {
  IMapCameraController* camera = mapCameraController.Get();
  platform::ui::ScrollRect* scroll = scrollRect.Get();
  if (camera == nullptr || scroll == nullptr) return;
  const platform::Vector2 now = scroll->normalizedPosition();
  // While the map rests, the camera is left alone.
  if (now == lastNormalized) return;
  lastNormalized = now;
  camera->SetPosition(now.x, now.y);
}

void PopupMap::RegisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().AddListener(*this, [this] { Close(); });
  }
}

void PopupMap::UnregisterEvent() {
  for (const auto& ref : closeButtons) {
    if (platform::ui::Button* b = ref.Get()) b->onClick().RemoveListeners(*this);
  }
}

void PopupMap::Close() {
  if (instance == this) instance.Reset();
  if (IMapCameraController* camera = mapCameraController.Get()) camera->SetActiveState(false);
  // With the reference dropped, FollowScroll returns early and cannot move the camera after
  // closing.
  mapCameraController.Reset();
  if (GameplayManager* hub = GameplayManager::Instance()) hub->ToggleMapMarkerEntitiesVisibility(false);
  ToggleHud(true);
  UIPopupPanel::Close();
}

void PopupMap::OnDestroy() {
  if (instance == this) instance.Reset();
  // Gives the HUD back if the popup is destroyed while still open.
  ToggleHud(true);
  UIPopupPanel::OnDestroy();
}
