#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/PointerReceiver.h"
#include "platform/ui/UiEvent.h"

namespace platform {
template <class T>
class Fields;
}  // namespace platform

namespace platform::ui {

// A pressable area: clicks when a press is released over it. Shows presses
// and the disabled state by tinting its target graphic (the Graphic on its
// object unless set), and optionally by shrinking while held.
class Button final : public Component, public PointerReceiver {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<Button>& f);

  Button() { receivesUpdates = false; }

  UiEvent& onClick() { return clicked; }
  UiEvent& onDown() { return pressed; }
  UiEvent& onUp() { return released; }

  bool interactable() const { return canInteract; }
  void SetInteractable(bool value);
  bool IsPressed() const { return held && inside; }

  void SetTargetGraphic(Graphic* graphic);
  Graphic* targetGraphic() const { return target.Get(); }
  // Scale while held (1: none); the object's scale is restored on release.
  void SetPressedScale(float value) { pressedScale = value; }
  void SetColors(const Color& normal, const Color& pressed, const Color& disabled);

  void OnUiPointerDown(const UiPointerEvent& event) override;
  void OnUiPointerUp(const UiPointerEvent& event) override;
  void OnUiPointerInside(bool value) override;
  void OnUiClick(const UiPointerEvent& event) override;
  void OnUiPointerCancel() override;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  void Refresh();
  void SetHeld(bool value);

  UiEvent clicked;
  UiEvent pressed;
  UiEvent released;
  Ref<Graphic> target;
  Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float pressedScale = 1.0f;
  Vector3 restingScale{1.0f};
  bool canInteract = true;
  bool held = false;
  bool inside = false;
};

}  // namespace platform::ui
