/*
 * Builds the triangles of a picture, a plain white area or a rounded rectangle, whole or partly
 * filled. Setters store values and mark the graphic dirty; BuildMesh then picks the sprite and
 * level, fits the aspect and emits a single quad, a grid of up to nine quads for bordered sprites,
 * or a triangle fan for radial fills. Positions are in the graphic's own space, and uvs stay
 * within the level's area of its atlas page.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/ui/Shapes.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {

Vector2 UvAt(const SpriteLevel& level, const Rect& rect, const Vector2& p) {
  const Vector2 t = rect.width > 0.0f && rect.height > 0.0f ? (p - rect.min()) / rect.size() : Vector2{0.0f};
  return level.uvMin + (level.uvMax - level.uvMin) * t;
}

// Shrinks the longer side and keeps the centre: a square sprite in a 200 by 100 rectangle gets 100
// by 100, moved 50 to the right.
Rect FitAspect(const Rect& rect, const Vector2& spriteSize) {
  if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f || rect.IsEmpty()) return rect;
  const float aspect = spriteSize.x / spriteSize.y;
  Vector2 size = rect.size();
  if (size.x / size.y > aspect) {
    size.x = size.y * aspect;
  } else {
    size.y = size.x / aspect;
  }
  const Vector2 c = rect.center();
  return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

}  // namespace

void Image::SetSprite(SpritePtr value) {
  picture = std::move(value);
  SetDirty();
}
void Image::SetType(Type value) {
  imageType = value;
  SetDirty();
}
void Image::SetFillMethod(FillMethod value) {
  method = value;
  SetDirty();
}
void Image::SetFillOrigin(FillOrigin value) {
  origin = value;
  SetDirty();
}
void Image::SetFillClockwise(bool value) {
  clockwise = value;
  SetDirty();
}
void Image::SetFillAmount(float value) {
  const float clamped = math::Clamp01(value);
  // Comparing after the clamp means that setting 1.5 on a full image causes no rebuild.
  if (clamped == amount) return;
  amount = clamped;
  SetDirty();
}
void Image::SetPreserveAspect(bool value) {
  keepAspect = value;
  SetDirty();
}
void Image::SetCornerRadius(float value) {
  radius = std::max(0.0f, value);
  SetDirty();
}
void Image::SetBorderScale(float value) {
  borders = std::max(0.0f, value);
  SetDirty();
}

void Image::BuildMesh(UiMesh& mesh, const MeshContext& context) {
  Shapes& shapes = context.ui.shapes();
  // A sprite takes precedence: the corner radius only counts when no picture is set.
  const bool rounded = picture == nullptr && radius > 0.0f;
  const SpritePtr& sprite = picture != nullptr ? picture : (rounded ? shapes.RoundedRect() : shapes.White());
  if (sprite == nullptr || sprite->Levels().empty()) return;
  const bool sliced = sprite->HasBorder() && (imageType == Type::Sliced || rounded || imageType == Type::Filled);
  // A radius of half RoundedRectRadius draws the borders at half their size.
  const float sliceScale = rounded ? radius / Shapes::RoundedRectRadius : borders;

  Rect rect = context.rect;
  // Sliced sprites skip the aspect fit, as their middle parts are meant to stretch.
  if (keepAspect && !sliced) rect = FitAspect(rect, sprite->size());
  // The level is chosen by height on screen: 40 units at 1.5 pixels per unit asks for 60.
  const SpriteLevel& level = sprite->LevelFor(rect.height * context.pixelsPerUnit);

  if (imageType != Type::Filled) {
    if (sliced) {
      AddSliced(mesh, *sprite, level, rect, sliceScale);
    } else {
      mesh.AddQuad(level.page, rect.min(), rect.max(), level.uvMin, level.uvMax);
    }
    return;
  }
  if (amount <= 0.0f) return;
  if (method == FillMethod::Radial360) {
    AddRadial(mesh, level, rect);
    return;
  }
  // Linear fill: keep the part of the rectangle (and of the picture) from the origin side.
  const bool horizontal = method == FillMethod::Horizontal;
  const bool fromFar = horizontal ? origin == FillOrigin::Right : origin == FillOrigin::Top;
  Rect part = rect;
  Vector2 uvMin = level.uvMin;
  Vector2 uvMax = level.uvMax;
  if (horizontal) {
    part.width = rect.width * amount;
    if (fromFar) part.x = rect.xMax() - part.width;
    // Filling a width of 200 by 0.25 from the right leaves a part 50 wide starting at 150, so u
    // runs from 0.75 to 1 of the level.
    const float u0 = math::Lerp(level.uvMin.x, level.uvMax.x, (part.x - rect.x) / rect.width);
    const float u1 = math::Lerp(level.uvMin.x, level.uvMax.x, (part.xMax() - rect.x) / rect.width);
    uvMin.x = u0;
    uvMax.x = u1;
  } else {
    part.height = rect.height * amount;
    if (fromFar) part.y = rect.yMax() - part.height;
    uvMin.y = math::Lerp(level.uvMin.y, level.uvMax.y, (part.y - rect.y) / rect.height);
    uvMax.y = math::Lerp(level.uvMin.y, level.uvMax.y, (part.yMax() - rect.y) / rect.height);
  }
  // The cropped uvs are not used here: the whole sprite is sliced into the smaller part.
  if (sliced) {
    AddSliced(mesh, *sprite, level, part, sliceScale);  // a rounded bar keeps round ends
  } else {
    mesh.AddQuad(level.page, part.min(), part.max(), uvMin, uvMax);
  }
}

void Image::AddSliced(UiMesh& mesh, const Sprite& sprite, const SpriteLevel& level, const Rect& rect,
                      float scale) const {
  // Border widths in canvas units, shrunk together when the rectangle is too small for them.
  float l = sprite.border.x * scale, b = sprite.border.y * scale, r = sprite.border.z * scale,
        t = sprite.border.w * scale;
  // Two borders of 20 in a width of 30 scale by 0.75 to 15 each, leaving a middle column of no
  // width, which the loop skips.
  if (l + r > rect.width && l + r > 0.0f) {
    const float k = rect.width / (l + r);
    l *= k;
    r *= k;
  }
  if (b + t > rect.height && b + t > 0.0f) {
    const float k = rect.height / (b + t);
    b *= k;
    t *= k;
  }
  const Vector2 size = sprite.size();
  const Vector2 span = level.uvMax - level.uvMin;
  const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
  const float ys[4] = {rect.y, rect.y + b, rect.yMax() - t, rect.yMax()};
  // Uvs use the unscaled border over the sprite size, because scale changes only how large the
  // borders are drawn, not where they lie in the picture.
  const float us[4] = {level.uvMin.x, level.uvMin.x + span.x * sprite.border.x / size.x,
                       level.uvMax.x - span.x * sprite.border.z / size.x, level.uvMax.x};
  const float vs[4] = {level.uvMin.y, level.uvMin.y + span.y * sprite.border.y / size.y,
                       level.uvMax.y - span.y * sprite.border.w / size.y, level.uvMax.y};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (xs[col + 1] - xs[col] <= 0.0f || ys[row + 1] - ys[row] <= 0.0f) continue;
      mesh.AddQuad(level.page, {xs[col], ys[row]}, {xs[col + 1], ys[row + 1]}, {us[col], vs[row]},
                   {us[col + 1], vs[row + 1]});
    }
  }
}

// Cuts the rectangle into a fan around its centre. Angles are in radians, counterclockwise from
// the right with y up.
void Image::AddRadial(UiMesh& mesh, const SpriteLevel& level, const Rect& rect) const {
  constexpr float Pi = std::numbers::pi_v<float>;
  const Vector2 c = rect.center();
  const Vector2 half = rect.size() * 0.5f;
  if (half.x <= 0.0f || half.y <= 0.0f) return;
  float start = 0.0f;
  switch (origin) {
    case FillOrigin::Right:
      start = 0.0f;
      break;
    case FillOrigin::Top:
      start = Pi * 0.5f;
      break;
    case FillOrigin::Left:
      start = Pi;
      break;
    case FillOrigin::Bottom:
      start = -Pi * 0.5f;
      break;
  }
  // A quarter clockwise from the top sweeps -π/2, from π/2 to 0, ending at the middle of the right
  // side.
  const float sweep = 2.0f * Pi * amount * (clockwise ? -1.0f : 1.0f);
  // Follows a ray from the centre to whichever side it meets first. Near an axis one distance
  // becomes 1e9, which avoids dividing by zero and leaves the other side to win.
  auto boundary = [&](float angle) {
    const Vector2 d{std::cos(angle), std::sin(angle)};
    const float tx = std::abs(d.x) > 1e-6f ? half.x / std::abs(d.x) : 1e9f;
    const float ty = std::abs(d.y) > 1e-6f ? half.y / std::abs(d.y) : 1e9f;
    return c + d * std::min(tx, ty);
  };
  auto vertex = [&](const Vector2& p) { return mesh.AddVertex({p, UvAt(level, rect, p), PackedColor{}, false}); };

  // The fan visits the start, every corner swept over, and the end.
  const float cornerAngles[4] = {std::atan2(half.y, half.x), std::atan2(half.y, -half.x), std::atan2(-half.y, -half.x),
                                 std::atan2(-half.y, half.x)};
  float angles[6];
  int count = 0;
  angles[count++] = 0.0f;
  float corners[4];
  int cornerCount = 0;
  for (float a : cornerAngles) {
    // Offset of this corner along the sweep direction, in [0, 2π).
    float offset = (a - start) * (clockwise ? -1.0f : 1.0f);
    offset = std::fmod(offset, 2.0f * Pi);
    if (offset < 0.0f) offset += 2.0f * Pi;
    // A corner exactly on the start or end is left out, since those points are added anyway and
    // would give an empty triangle.
    if (offset > 0.0f && offset < std::abs(sweep)) corners[cornerCount++] = offset;
  }
  // At most four: insertion order by hand.
  for (int i = 1; i < cornerCount; ++i) {
    // Corners must follow the sweep, or the fan would fold over itself; their fixed order above
    // ignores where the sweep starts.
    for (int j = i; j > 0 && corners[j - 1] > corners[j]; --j) std::swap(corners[j - 1], corners[j]);
  }
  for (int i = 0; i < cornerCount; ++i) angles[count++] = corners[i];
  angles[count++] = std::abs(sweep);

  const uint32_t centre = vertex(c);
  const float direction = clockwise ? -1.0f : 1.0f;
  uint32_t previous = vertex(boundary(start));
  for (int i = 1; i < count; ++i) {
    const uint32_t next = vertex(boundary(start + direction * angles[i]));
    // Swapping the last two vertices keeps the triangles counterclockwise for both directions.
    if (clockwise) {
      mesh.AddTriangle(level.page, centre, next, previous);
    } else {
      mesh.AddTriangle(level.page, centre, previous, next);
    }
    previous = next;
  }
}

}  // namespace platform::ui
