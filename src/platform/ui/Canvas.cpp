/*
 * Ties a canvas to its RectTransform from Awake to OnDestroy, and to the current UiSystem only
 * while it is enabled.
 */
#include "platform/ui/Canvas.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

RectTransform& Canvas::rectTransform() { return RectTransform::Of(gameObject()); }

void Canvas::Awake() { rectTransform().Attach(this); }

void Canvas::OnEnable() {
  if (UiSystem* ui = UiSystem::Current()) {
    // Each enable takes a new serial, set before Register sees the canvas.
    serial = ui->NextSerial();
    ui->Register(*this);
  }
}

void Canvas::OnDisable() {
  if (UiSystem* ui = UiSystem::Current()) ui->Unregister(*this);
}

void Canvas::OnDestroy() {
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) rt->Attach(static_cast<Canvas*>(nullptr));
}

}  // namespace platform::ui
