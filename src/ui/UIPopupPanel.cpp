#include "ui/UIPopupPanel.h"

#include "core/GameplayManager.h"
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

// The flag is not counted: closing any popup clears it, even with another still open.
void UIPopupPanel::OnAppear() {
  UIPanel::OnAppear();
  if (GameplayManager* hub = GameplayManager::Instance()) hub->IsPopupShowing = true;
}

void UIPopupPanel::OnDisappear() {
  UIPanel::OnDisappear();
  if (GameplayManager* hub = GameplayManager::Instance()) hub->IsPopupShowing = false;
}

void UIPopupPanel::Close() {
  platform::GameObject* body = popupBody.Get();
  platform::Animator* animator = (body != nullptr ? *body : gameObject()).GetComponent<platform::Animator>();
  if (animator != nullptr) animator->Play("Close");
  UIPanel::Close();
}
