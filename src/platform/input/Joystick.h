#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/input/PointerHandler.h"

namespace platform {

template <class T>
class Fields;

// The floating on-screen stick. A press that no UI element took places the
// stick under the finger; dragging steers, the direction being the offset from
// the press point divided by the radius (length at most 1); releasing stops.
// Its direction feeds Input's "Horizontal" and "Vertical" axes while it is
// enabled. Disabling it (or its object) releases it.
class Joystick : public Component, public PointerHandler, public AxisSource {
 public:
  // Authored fields of scene and prefab files.
  static void Describe(Fields<Joystick>& f);

  Joystick() { receivesUpdates = false; }

  float Horizontal() const { return direction.x; }
  float Vertical() const { return direction.y; }
  Vector2 Direction() const { return direction; }
  Vector2 AxisValue() const override { return direction; }

  bool IsHeld() const { return held; }
  // Where the stick sits and where its knob is, in screen pixels.
  Vector2 Origin() const { return origin; }
  Vector2 HandlePosition() const { return origin + direction * radius; }

  // Back to rest; the finger that steered must lift and press again.
  void Release();

  // Full deflection distance in screen pixels (the UI scales it with the screen).
  float Radius() const { return radius; }
  void SetRadius(float pixels) { radius = pixels > 1.0f ? pixels : 1.0f; }
  // Deflections shorter than this fraction of the radius read as 0.
  void SetDeadZone(float fraction) { deadZone = math::Clamp01(fraction); }
  // Presses outside [min, max] (screen pixels) do not place the stick.
  void SetActiveArea(const Vector2& min, const Vector2& max) { activeArea = {{min, max}}; }
  void ClearActiveArea() { activeArea.reset(); }

  bool OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent& event) override;
  void OnPointerCancel(int pointerId) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Area {
    Vector2 min;
    Vector2 max;
  };
  void Reset();

  Vector2 direction{0.0f};
  Vector2 origin{0.0f};
  float radius = 60.0f;
  float deadZone = 0.0f;
  std::optional<Area> activeArea;
  int pointerId = -1;
  bool held = false;
};

}  // namespace platform
