#pragma once

namespace platform {
class ComponentRegistry;
}  // namespace platform

namespace platform::ui {

// Makes the UI components nameable in scene and prefab files: Canvas,
// RectTransform, Image, Text, Button, CanvasGroup, Joystick and JoystickView.
//
// An Image's "sprite" is written "shape:Circle" (Circle, RoundedRect, Ring,
// Arrow, Glow, White), "emoji:🦁", or "" for none.
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace platform::ui
