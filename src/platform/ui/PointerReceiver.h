#pragma once

#include "platform/core/Math.h"

namespace platform::ui {

// A press routed by the UI: where it is on the screen (pixels) and how far it
// moved since the last event, in canvas units of the canvas that was hit.
struct UiPointerEvent {
  int pointerId = 0;
  Vector2 screenPosition{0.0f};
  Vector2 canvasDelta{0.0f};
};

// Components that react to presses (buttons, scroll views). A press goes to
// the nearest receiver on or above the graphic that was hit; drags beyond a
// few pixels go to the nearest receiver above it that handles drags.
class PointerReceiver {
 public:
  virtual ~PointerReceiver() = default;

  virtual void OnUiPointerDown(const UiPointerEvent& /*event*/) {}
  virtual void OnUiPointerUp(const UiPointerEvent& /*event*/) {}
  // The held pointer moved onto or off the receiver.
  virtual void OnUiPointerInside(bool /*inside*/) {}
  // Released over the receiver it went down on.
  virtual void OnUiClick(const UiPointerEvent& /*event*/) {}
  // The press ended without a release: a drag took over, or the pointer was lost.
  virtual void OnUiPointerCancel() {}

  virtual bool HandlesDrag() const { return false; }
  virtual void OnUiBeginDrag(const UiPointerEvent& /*event*/) {}
  virtual void OnUiDrag(const UiPointerEvent& /*event*/) {}
  virtual void OnUiEndDrag(const UiPointerEvent& /*event*/) {}
  // Mouse wheel; true when used.
  virtual bool OnUiScroll(const Vector2& /*notches*/) { return false; }
};

}  // namespace platform::ui
