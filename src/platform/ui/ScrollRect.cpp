/*
 * Moves a content rectangle inside a viewport by writing its anchored position. While a drag is
 * held, OnUiDrag sets the position and LateUpdate merely measures its speed; once released,
 * LateUpdate glides the content on or springs it back. Offset supplies the correction for the
 * limits, except in Unrestricted mode, and works from the viewport's last layout. The wheel and
 * SetNormalizedPosition set the position directly and stop any motion.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

// How far an over-stretched list visibly moves: ever less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0.0f) return 0.0f;
  // The result nears viewSize without passing it: 100 units of over-stretch in a view of 400 give
  // 1 - 1 / 1.1375 = 0.121 of the view, about 48 units.
  return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
         (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards `target` (the usual smooth-damp).
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * dt;
  const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  const float change = current - target;
  const float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  float result = target + (change + temp) * e;
  // The step went past the target: land on it and drop the velocity, so the spring cannot swing to
  // the other side.
  if ((target - current > 0.0f) == (result > target)) {
    result = target;
    velocity = 0.0f;
  }
  return result;
}

}  // namespace

void ScrollRect::Awake() { RectTransform::Of(gameObject()); }

RectTransform& ScrollRect::viewport() {
  if (RectTransform* v = viewportRect.Get()) return *v;
  return RectTransform::Of(gameObject());
}

void ScrollRect::OnDisable() {
  dragging = false;
  StopMovement();
}

Rect ScrollRect::ContentBounds(const Vector2& anchoredPosition) {
  RectTransform* c = content();
  if (c == nullptr) return {};
  // Computed from the given position rather than read from the last layout, so a move can be
  // tested before it is applied.
  return UiSystem::ChildRect(viewport().rect(), c->anchorMin(), c->anchorMax(), c->pivot(), anchoredPosition,
                             c->sizeDelta());
}

Vector2 ScrollRect::Offset(const Vector2& anchoredPosition) {
  const Rect view = viewport().rect();
  const Rect bounds = ContentBounds(anchoredPosition);
  Vector2 offset{0.0f};
  if (movement == MovementType::Unrestricted) return offset;
  for (int axis = 0; axis < 2; ++axis) {
    if ((axis == 0 && !scrollX) || (axis == 1 && !scrollY)) continue;
    const float viewMin = view.min()[axis];
    const float viewMax = view.max()[axis];
    const float min = bounds.min()[axis];
    const float max = bounds.max()[axis];
    if (max - min <= viewMax - viewMin) {
      // Shorter than the view: rests at the start (left, or top).
      offset[axis] = axis == 0 ? viewMin - min : viewMax - max;
    } else if (min > viewMin) {
      // A gap at the low end: a view from 0 and content from 20 give -20.
      offset[axis] = viewMin - min;
    } else if (max < viewMax) {
      offset[axis] = viewMax - max;
    }
  }
  return offset;
}

Vector2 ScrollRect::Restrict(Vector2 delta) const {
  if (!scrollX) delta.x = 0.0f;
  if (!scrollY) delta.y = 0.0f;
  return delta;
}

void ScrollRect::OnUiPointerDown(const UiPointerEvent&) { StopMovement(); }

void ScrollRect::OnUiBeginDrag(const UiPointerEvent& event) {
  RectTransform* c = content();
  if (c == nullptr) return;
  dragging = true;
  StopMovement();
  dragStart = c->anchoredPosition();
  dragTotal = event.canvasDelta;
  previousPosition = dragStart;
}

void ScrollRect::OnUiDrag(const UiPointerEvent& event) {
  RectTransform* c = content();
  if (!dragging || c == nullptr) return;
  dragTotal += event.canvasDelta;
  // Worked out from the drag's start and its whole, unreduced movement; adding to the current
  // position would apply the rubber band again on each event.
  Vector2 position = dragStart + Restrict(dragTotal);
  const Vector2 offset = Offset(position);
  position += offset;
  if (movement == MovementType::Elastic) {
    const Rect view = viewport().rect();
    // The offset put the content at the limit; this lets it out again by the reduced distance.
    // Dragged 100 past a view of 400, it shows about 48.
    if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, view.width);
    if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, view.height);
  }
  c->SetAnchoredPosition(position);
}

void ScrollRect::OnUiEndDrag(const UiPointerEvent&) { dragging = false; }

bool ScrollRect::OnUiScroll(const Vector2& notches) {
  RectTransform* c = content();
  if (c == nullptr) return false;
  // Wheel up shows what is above: the content moves down.
  Vector2 delta{scrollX && !scrollY ? notches.y : notches.x, scrollY ? -notches.y : 0.0f};
  Vector2 position = c->anchoredPosition() + Restrict(delta * sensitivity);
  // The wheel stops at the ends in Elastic mode as well, so there is no pull back afterwards.
  if (movement == MovementType::Clamped || movement == MovementType::Elastic) position += Offset(position);
  c->SetAnchoredPosition(position);
  StopMovement();
  return true;
}

void ScrollRect::LateUpdate() {
  RectTransform* c = content();
  if (c == nullptr) return;
  const float dt = Time::unscaledDeltaTime();
  if (dt <= 0.0f) return;
  Vector2 position = c->anchoredPosition();
  if (!dragging) {
    const Vector2 offset = Offset(position);
    for (int axis = 0; axis < 2; ++axis) {
      if (movement == MovementType::Elastic && offset[axis] != 0.0f) {
        float v = speed[axis];
        position[axis] = SmoothDamp(position[axis], position[axis] + offset[axis], v, elasticity, dt);
        speed[axis] = std::abs(v) < 1.0f ? 0.0f : v;
      } else if (inertia) {
        // The power of dt makes the decay independent of frame rate: at 0.135, a speed of 500
        // falls to 67.5 after one second.
        speed[axis] *= std::pow(deceleration, dt);
        if (std::abs(speed[axis]) < 1.0f) speed[axis] = 0.0f;
        position[axis] += speed[axis] * dt;
      } else {
        speed[axis] = 0.0f;
      }
    }
    if (movement == MovementType::Clamped) position += Offset(position);
    if (position != c->anchoredPosition()) c->SetAnchoredPosition(position);
  } else if (inertia) {
    // Speed follows the drag, smoothed, so a flick glides on.
    const Vector2 current = (position - previousPosition) / dt;
    // At 60 frames a second each frame takes about a sixth of the new speed; the cap at 1 keeps a
    // long frame from overshooting.
    speed = glm::mix(speed, current, std::min(1.0f, dt * 10.0f));
  }
  previousPosition = position;
}

Vector2 ScrollRect::normalizedPosition() {
  RectTransform* c = content();
  if (c == nullptr) return {0.0f, 0.0f};
  const Rect view = viewport().rect();
  const Rect bounds = ContentBounds(c->anchoredPosition());
  Vector2 result{0.0f};
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size()[axis] - view.size()[axis];
    // Content 1000 high in a view of 400 has 600 of room; with 150 hidden below, the result is
    // 0.25. Content that fits reports the left and top ends.
    result[axis] = room > 0.0f ? (view.min()[axis] - bounds.min()[axis]) / room : (axis == 1 ? 1.0f : 0.0f);
  }
  return result;
}

void ScrollRect::SetNormalizedPosition(const Vector2& value) {
  RectTransform* c = content();
  if (c == nullptr) return;
  const Rect view = viewport().rect();
  const Rect bounds = ContentBounds(c->anchoredPosition());
  Vector2 position = c->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    const float room = bounds.size()[axis] - view.size()[axis];
    if (room <= 0.0f) continue;
    // The inverse of normalizedPosition: shifts by the difference between the wanted and the
    // present lower edge. Axes without room stay put.
    const float targetMin = view.min()[axis] - value[axis] * room;
    position[axis] += targetMin - bounds.min()[axis];
  }
  c->SetAnchoredPosition(position);
  StopMovement();
}

}  // namespace platform::ui
