/*
 * Shows and hides a button's object, through its ButtonAnim when there is one and at once
 * otherwise.
 */
#include "ui/VLButton.h"

#include "platform/core/GameObject.h"
#include "platform/data/Fields.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/ButtonAnim.h"

void VLButton::Describe(platform::Fields<VLButton>& f) { f.Add("buttonAnim", &VLButton::buttonAnim); }

void VLButton::Setup() {
  if (!buttonAnim) buttonAnim = GetComponent<ButtonAnim>();
}

void VLButton::Show(bool instant) {
  // Activated before the animation starts, so the animation plays on a visible object.
  gameObject().SetActive(true);
  if (ButtonAnim* anim = buttonAnim.Get(); anim != nullptr && !instant) anim->ShowAnim();
}

void VLButton::Hide(bool instant) {
  ButtonAnim* anim = buttonAnim.Get();
  if (instant || anim == nullptr) {
    gameObject().SetActive(false);
    return;
  }
  // The object stays active until the animation calls back. The callback holds a Ref, as the
  // button may be destroyed before then.
  platform::Ref<VLButton> self(this);
  anim->HideAnim([self] {
    if (self) self->gameObject().SetActive(false);
  });
}
