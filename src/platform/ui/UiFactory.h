#pragma once

#include <string>
#include <string_view>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace platform {
class Scene;
}

namespace platform::ui {

class Button;
class Canvas;
class Image;
class JoystickView;
class RectTransform;
class ScrollRect;
class Text;

// Builds UI in code. Every call makes a named child of `parent`'s object with
// a RectTransform (100×100 at the parent's centre unless said otherwise),
// ready to be placed with its RectTransform.
class UiFactory {
 public:
  // A screen-space canvas at the root of `scene` (the active scene if none).
  static Canvas& CreateCanvas(std::string name, int sortingOrder = 0, Scene* scene = nullptr);
  // A world-space canvas of `size` canvas units; `unitsPerWorld` canvas units
  // make one world unit.
  static Canvas& CreateWorldCanvas(std::string name, const Vector2& size, float unitsPerWorld = 100.0f,
                                   Scene* scene = nullptr);

  static RectTransform& CreateRect(Component& parent, std::string name);
  static Image& CreateImage(Component& parent, std::string name, const Color& color, SpritePtr sprite = nullptr);
  // A rounded rectangle.
  static Image& CreatePanel(Component& parent, std::string name, const Color& color, float cornerRadius = 16.0f);
  static Text& CreateText(Component& parent, std::string name, std::string_view text, int fontSize,
                          const Color& color = {1.0f, 1.0f, 1.0f, 1.0f});
  // An emoji picture ("🐧") of `size` canvas units; a grey circle if the emoji is missing.
  static Image& CreateIcon(Component& parent, std::string name, std::string_view emoji, float size);
  // A rounded button with a centred label child named "Label".
  static Button& CreateButton(Component& parent, std::string name, std::string_view label, const Color& color,
                              int fontSize = 28);
  // A vertical list: the scroll view clips a child "Viewport" holding "Content"
  // (anchored to the top, as wide as the view); put the items in Content and
  // set its height, or give it a LayoutGroup that fits its content.
  static ScrollRect& CreateScrollView(Component& parent, std::string name);
  // The floating joystick over the whole canvas, drawn only while held.
  static JoystickView& CreateJoystick(Canvas& canvas, std::string name = "Joystick");
};

}  // namespace platform::ui
