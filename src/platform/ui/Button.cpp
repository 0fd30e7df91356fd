/*
 * Turns pointer events into held and inside flags, a tint, and the press, release and click
 * events. Starting or ending a hold goes through SetHeld, which also changes the scale, and
 * Refresh derives the tint from the current flags. Disabling the button or its component ends a
 * hold without invoking released.
 */
#include "platform/ui/Button.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

void Button::Awake() {
  RectTransform::Of(gameObject());
  if (!target) target = gameObject().GetComponent<Graphic>();
  Refresh();
}

void Button::OnDisable() { SetHeld(false); }

void Button::SetInteractable(bool value) {
  canInteract = value;
  if (!value) SetHeld(false);
  Refresh();
}

void Button::SetTargetGraphic(Graphic* graphic) {
  // The old graphic goes back to white, not to a tint it had before.
  if (Graphic* old = target.Get()) old->SetTint({1.0f, 1.0f, 1.0f, 1.0f});
  target = graphic;
  Refresh();
}

void Button::SetColors(const Color& normal, const Color& pressedTint, const Color& disabled) {
  normalColor = normal;
  pressedColor = pressedTint;
  disabledColor = disabled;
  Refresh();
}

void Button::Refresh() {
  Graphic* graphic = target.Get();
  if (graphic == nullptr) return;
  graphic->SetTint(!canInteract ? disabledColor : (held && inside ? pressedColor : normalColor));
}

void Button::SetHeld(bool value) {
  // A repeated press must not capture the shrunken scale as the resting one: 2.0 at a pressed
  // scale of 0.9 would be saved as 1.8.
  if (held == value) return;
  held = value;
  Transform& t = transform();
  if (held) {
    restingScale = t.localScale();
    if (pressedScale != 1.0f) t.SetLocalScale(restingScale * pressedScale);
  } else if (pressedScale != 1.0f) {
    t.SetLocalScale(restingScale);
  }
  Refresh();
}

void Button::OnUiPointerDown(const UiPointerEvent&) {
  if (!canInteract) return;
  // Set before SetHeld, whose Refresh needs both flags for the pressed colour.
  inside = true;
  SetHeld(true);
  pressed.Invoke();
}

void Button::OnUiPointerUp(const UiPointerEvent&) {
  if (!held) return;
  SetHeld(false);
  released.Invoke();
}

void Button::OnUiPointerInside(bool value) {
  inside = value;
  Refresh();
}

void Button::OnUiClick(const UiPointerEvent&) {
  if (canInteract && IsActiveAndEnabled()) clicked.Invoke();
}

void Button::OnUiPointerCancel() {
  if (!held) return;
  SetHeld(false);
  released.Invoke();
}

}  // namespace platform::ui
