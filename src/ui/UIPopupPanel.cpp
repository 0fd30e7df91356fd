/*
 * Adds open-popup counting to the panel steps. Appearing, disappearing and destruction all go
 * through SetCountedOpen, which changes the manager's count at most once per opening and then
 * refreshes the zone's flag from that count.
 */
#include "ui/UIPopupPanel.h"

#include "core/GameplayManager.h"
#include "ui/GUIManager.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void UIPopupPanel::Describe(platform::Fields<UIPopupPanel>& f) {
  f.Base<UIPanel>().Add("popupBody", &UIPopupPanel::popupBody);
}

void UIPopupPanel::OnAppear() {
  UIPanel::OnAppear();
  if (CountsAsOpenPopup()) SetCountedOpen(true);
}

void UIPopupPanel::OnDisappear() {
  UIPanel::OnDisappear();
  // Needs no CountsAsOpenPopup check: a popup that was not counted still has countedOpen false,
  // and the call returns at once.
  SetCountedOpen(false);
}

void UIPopupPanel::OnDestroy() {
  // Destroyed with the scene's panels while still open.
  SetCountedOpen(false);
  UIPanel::OnDestroy();
}

void UIPopupPanel::SetCountedOpen(bool open) {
  // Makes repeated calls harmless: a popup that disappears and is then destroyed lowers the count
  // once, not twice.
  if (countedOpen == open) return;
  countedOpen = open;
  GUIManager* manager = GUIManager::ApplicationIsQuitting() ? nullptr : GUIManager::DirectInstance();
  if (manager != nullptr) manager->CountOpenPopup(open);
  // The zone's flag is derived from the count, never set by one popup alone.
  if (GameplayManager* hub = GameplayManager::Instance()) {
    // With two popups open, closing one leaves a count of 1 and the flag stays true. Without a
    // manager there is no count to ask, so this popup's own state is used.
    hub->IsPopupShowing = manager != nullptr ? manager->OpenPopupCount() > 0 : open;
  }
}

void UIPopupPanel::Close() {
  platform::GameObject* body = popupBody.Get();
  platform::Animator* animator = (body != nullptr ? *body : gameObject()).GetComponent<platform::Animator>();
  // Started before the base Close, which may deactivate the object within the same call.
  if (animator != nullptr) animator->Play("Close");
  UIPanel::Close();
}
