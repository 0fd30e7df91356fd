#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/input/Joystick.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

namespace platform::ui {

class RectTransform;
class CanvasGroup;
class Canvas;

// Draws the floating joystick: a ring where the press landed and a knob
// under the finger, hidden at rest. Keeps the stick's reach a fixed share of
// the screen by giving it its radius in canvas units.
class JoystickView final : public Component {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<JoystickView>& f);

  JoystickView() = default;

  void SetParts(Joystick& joystick, RectTransform& ring, RectTransform& knob, CanvasGroup& group);
  Joystick* joystick() const { return stick.Get(); }
  // The stick's reach in canvas units.
  void SetRadius(float canvasUnits) {
    radius = canvasUnits;
    UpdateReach();
  }
  float Radius() const { return radius; }

 protected:
  void LateUpdate() override;

 private:
  // Gives the stick its reach in pixels for the screen as it is now.
  void UpdateReach();

  Ref<Joystick> stick;
  Ref<RectTransform> ringRect;
  Ref<RectTransform> knobRect;
  Ref<CanvasGroup> visibility;
  Ref<Canvas> owningCanvas;
  Vector2 reachScreen{0.0f, 0.0f};  // screen size the stick's reach was set for
  float radius = 70.0f;
};

}  // namespace platform::ui
