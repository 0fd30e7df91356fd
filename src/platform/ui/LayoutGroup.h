#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/ui/UiTypes.h"

namespace platform::ui {

class RectTransform;

// Lines up the active children of its object in a row or a column, in
// sibling order, with padding and spacing, keeping each child's own size.
// With fitContent the object grows or shrinks along that direction to hold
// them all (a list's content in a scroll view, a row of icons).
class LayoutGroup final : public Component {
 public:
  enum class Direction { Horizontal, Vertical };

  LayoutGroup() { receivesUpdates = false; }

  Direction direction() const { return axis; }
  void SetDirection(Direction value) { axis = value; }
  // Left, bottom, right, top, in canvas units.
  void SetPadding(float left, float bottom, float right, float top) { padding = {left, bottom, right, top}; }
  void SetSpacing(float value) { spacing = value; }
  // Where the children sit across the line and where the line starts:
  // UpperLeft starts at the top-left, MiddleCenter centres everything.
  void SetChildAlignment(TextAnchor value) { alignment = value; }
  void SetFitContent(bool value) { fit = value; }
  bool fitContent() const { return fit; }

  // Called by the layout: the size along the direction that holds every child.
  float ContentLength() const;
  // Called by the layout: places the children inside `rect` (this object's
  // rectangle in its own space).
  void Arrange(const Rect& rect) const;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Direction axis = Direction::Vertical;
  Vector4 padding{0.0f};
  float spacing = 0.0f;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool fit = false;
};

}  // namespace platform::ui
