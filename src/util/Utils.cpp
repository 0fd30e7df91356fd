/*
 * Implements the number and time texts, random draws, scene helpers, UI tweens, scrolling and
 * curve straightening. The methods keep no state of their own. Integers and doubles are first
 * reduced to a sign and a run of digits, which one shared helper then groups. The UI tweens
 * capture raw pointers to their targets and rely on the link to the same component to end them
 * with it.
 */
#include "util/Utils.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <random>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

namespace {

// Inserts "," every three digits of an unsigned digit run.
void AppendGroupedDigits(std::string& out, std::string_view digits) {
  // The leading group takes the leftover digits: 7 digits start with a group of 1, while 6 start
  // with a full 3, which avoids a leading comma.
  const size_t firstGroup = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
  out.append(digits.substr(0, firstGroup));
  for (size_t i = firstGroup; i < digits.size(); i += 3) {
    out.push_back(',');
    out.append(digits.substr(i, 3));
  }
}

// Scales, rounds and scales back in double, so the product adds no float error: 1.25 to one
// decimal becomes 12.5, then 12, then 1.2.
float RoundComponent(float value, int decimals) {
  const double scale = std::pow(10.0, decimals);
  // nearbyint follows the default rounding mode: to nearest, halves to even.
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

}  // namespace

std::string Utils::FormatGrouped(int64_t value) {
  // The largest 64-bit magnitude has 20 digits, so the conversion always fits; the sign is added
  // separately.
  char digits[24];
  // Work on the magnitude as unsigned so INT64_MIN has one too.
  const uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  const char* end = std::to_chars(digits, digits + sizeof(digits), magnitude).ptr;
  std::string out;
  if (value < 0) out.push_back('-');
  AppendGroupedDigits(out, std::string_view(digits, static_cast<size_t>(end - digits)));
  return out;
}

std::string Utils::ToFormatString(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  // Rounding comes before the sign test, so -0.4 becomes negative zero, which is not below 0, and
  // reads "0" without a minus.
  const double rounded = std::round(value);
  // fmt prints every digit of large doubles exactly; "-0" reads as "0".
  const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
  std::string out;
  if (rounded < 0) out.push_back('-');
  AppendGroupedDigits(out, digits);
  return out;
}

std::string Utils::ToCountFormat(int value, int digits) {
  std::string text = fmt::format("{}", value);
  // A negative width counts as 0, since casting it directly would ask for an enormous padding.
  const size_t width = digits < 0 ? 0 : static_cast<size_t>(digits);
  if (text.size() >= width) return text;
  // Zeros go after the sign: (-7, 3) → "-07", not "0-7".
  text.insert(value < 0 ? 1 : 0, width - text.size(), '0');
  return text;
}

std::string Utils::ToTimeFormat(int64_t seconds) {
  if (seconds <= 0) return {};
  if (seconds < 60) return fmt::format("{}s", seconds);
  if (seconds < 3600) return fmt::format("{:02}m {:02}s", seconds / 60, seconds % 60);
  // The remainder is taken before the division: 3725 leaves 125 seconds past the hour, hence 2
  // minutes and "1h 02m". The leftover 5 seconds are dropped.
  return fmt::format("{}h {:02}m", seconds / 3600, seconds % 3600 / 60);
}

std::string Utils::ToTimeFormatCompact(int64_t seconds) {
  // Zero passes this test and reads "00:00", whereas ToTimeFormat gives an empty text for it.
  if (seconds < 0) return {};
  if (seconds < 3600) return fmt::format("{:02}:{:02}", seconds / 60, seconds % 60);
  return fmt::format("{}:{:02}:{:02}", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

float Utils::GetRandomValueBetween(float min, float max) {
  if (max < min) std::swap(min, max);
  return platform::Random::Range(min, max);
}

int Utils::GetRandomValueBetweenInclusive(int min, int max) {
  // The distribution requires min <= max; reversed ends would be undefined behaviour.
  if (max < min) std::swap(min, max);
  // Drawn directly so max = INT_MAX needs no max + 1.
  return std::uniform_int_distribution<int>(min, max)(platform::Random::Generator());
}

void Utils::DestroyChildren(platform::Transform& parent) {
  // Going from the last index down keeps the remaining indices valid even if a child leaves the
  // list during the loop.
  for (int i = parent.childCount() - 1; i >= 0; --i) platform::Destroy(parent.GetChild(i).gameObject());
}

void Utils::SetLayerRecursively(platform::GameObject& object, int layer) {
  object.SetLayer(layer);
  for (const auto& child : object.Children()) SetLayerRecursively(*child, layer);
}

platform::Vector2 Utils::Round(const platform::Vector2& value, int decimals) {
  return {RoundComponent(value.x, decimals), RoundComponent(value.y, decimals)};
}

platform::Vector3 Utils::Round(const platform::Vector3& value, int decimals) {
  return {RoundComponent(value.x, decimals), RoundComponent(value.y, decimals), RoundComponent(value.z, decimals)};
}

platform::Tween Utils::ChangeText(platform::ui::Text& text, int from, int to, float duration) {
  text.SetText(std::to_string(from));
  // The getter and setter share this number, so the tween reads back what was last shown without
  // parsing the text.
  auto shown = std::make_shared<int>(from);
  platform::ui::Text* target = &text;
  return platform::Tweens::To<int>([shown] { return *shown; },
                                   [shown, target](int value) {
                                     // Many frames of a slow count land on the same whole number;
                                     // skipping them avoids setting an unchanged text.
                                     if (value == *shown) return;
                                     *shown = value;
                                     target->SetText(std::to_string(value));
                                   },
                                   to, duration)
      .SetEase(platform::Ease::Linear)
      .SetLink(text);
}

platform::Tween Utils::ChangeImageFill(platform::ui::Image& image, float fill, float duration) {
  platform::ui::Image* target = &image;
  return platform::Tweens::Fill([target] { return target->fillAmount(); },
                                [target](float value) { target->SetFillAmount(value); }, std::clamp(fill, 0.0f, 1.0f),
                                duration)
      .SetLink(image);
}

platform::Tween Utils::ChangeImageWidth(platform::ui::Image& image, float width, float duration) {
  platform::ui::RectTransform* rect = &image.rectTransform();
  return platform::Tweens::To<float>([rect] { return rect->sizeDelta().x; },
                                     [rect](float value) {
                                       // Reads the height afresh on each update, so a change made
                                       // to it during the tween is kept.
                                       rect->SetSizeDelta({value, rect->sizeDelta().y});
                                     },
                                     width, duration)
      .SetLink(image);
}

void Utils::SnapTo(platform::ui::ScrollRect& scroll, const platform::ui::RectTransform& element) {
  platform::ui::RectTransform* content = scroll.content();
  if (content == nullptr) return;
  const platform::ui::Rect view = scroll.viewport().CanvasRect();
  const platform::ui::Rect target = element.CanvasRect();
  // Canvas units per unit of the content's position, along each axis.
  const glm::mat3& toCanvas = content->LocalToCanvas();
  // Starts from the current position, so an axis that does not scroll, or needs no shift, stays
  // where it is.
  platform::Vector2 position = content->anchoredPosition();
  for (int axis = 0; axis < 2; ++axis) {
    if (!(axis == 0 ? scroll.horizontal() : scroll.vertical())) continue;
    const float scale = toCanvas[axis][axis];
    // A content scaled to zero has no usable position along this axis, and the division below
    // would fail.
    if (scale == 0.0f) continue;
    const float viewMin = view.min()[axis];
    const float viewMax = view.max()[axis];
    const float min = target.min()[axis];
    const float max = target.max()[axis];
    float shift = 0.0f;
    if (max - min > viewMax - viewMin) {
      // Too large to show whole: its start, the top of a column or the left of a row.
      shift = axis == 0 ? viewMin - min : viewMax - max;
    } else if (min < viewMin) {
      // Aligns the near edges: with a view of 0..100 and an element at -20..10, the shift is 20.
      shift = viewMin - min;
    } else if (max > viewMax) {
      // Aligns the far edges: with a view of 0..100 and an element at 120..150, the shift is -50.
      // An element already inside matches neither case and keeps a shift of 0.
      shift = viewMax - max;
    }
    // Converts the canvas distance to content units: a shift of -50 at scale 2 moves the content
    // by -25.
    position[axis] += shift / scale;
  }
  content->SetAnchoredPosition(position);
}

void Utils::SetCurveLinear(platform::AnimationCurve& curve) {
  // A copy of the keys, so each slope is computed from the original neighbours while the new curve
  // is built.
  const std::vector<platform::AnimationCurve::Key> keys = curve.Keys();
  platform::AnimationCurve linear;
  for (size_t i = 0; i < keys.size(); ++i) {
    platform::AnimationCurve::Key key = keys[i];
    key.interpolation = platform::AnimationCurve::Interpolation::Linear;
    // Tangents along the straight segments, for whoever reads them.
    if (i > 0) {
      const auto& before = keys[i - 1];
      // The slope from the previous key: from (0, 0) to (2, 1) it is 0.5. The first key's in
      // tangent and the last key's out tangent have no segment and keep their old values.
      key.inTangent = (key.value - before.value) / (key.time - before.time);
    }
    if (i + 1 < keys.size()) {
      const auto& after = keys[i + 1];
      key.outTangent = (after.value - key.value) / (after.time - key.time);
    }
    linear.AddKey(key);
  }
  curve = linear;
}
