#pragma once

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <iterator>
#include <memory>
#include <numeric>
#include <ranges>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Random.h"
#include "util/MzU.h"

namespace platform {
class AnimationCurve;
class GameObject;
class Transform;
class Tween;
namespace ui {
class Image;
class RectTransform;
class ScrollRect;
class Text;
}  // namespace ui
}  // namespace platform

// General helpers: number and time texts, uniform random choice and small
// collection conveniences.
//
// Number texts group thousands with "," and use "." for decimals whatever the
// machine's locale, so saved screenshots and logs read the same everywhere.
class Utils {
 public:
  // --- Number texts -------------------------------------------------------

  // Whole number with thousands separators: 1234567 → "1,234,567". Doubles are
  // rounded half away from zero: 2.5 → "3", -1234.5 → "-1,235".
  template <std::integral T>
  static std::string ToFormatString(T value) {
    return FormatGrouped(static_cast<int64_t>(value));
  }
  static std::string ToFormatString(double value);
  // "x" followed by the grouped number: 1200 → "x1,200".
  template <std::integral T>
  static std::string ToQuantityString(T value) {
    return "x" + ToFormatString(value);
  }
  static std::string ToQuantityString(double value) { return "x" + ToFormatString(value); }
  // The decimal text left-padded with "0" to at least `digits` characters:
  // (7, 3) → "007". A minus sign stays in front: (-7, 3) → "-07".
  static std::string ToCountFormat(int value, int digits);

  // --- Time texts (whole seconds) -------------------------------------------

  // 0 or less → ""; under a minute "59s"; under an hour "01m 00s"; otherwise
  // hours and minutes "1h 01m", the hours counting whole days too ("25h 00m").
  static std::string ToTimeFormat(int64_t seconds);
  // Negative → ""; under an hour "59:59"; otherwise total hours "25:01:01".
  static std::string ToTimeFormatCompact(int64_t seconds);

  // --- Random choice, all on the engine's seeded generator ------------------

  // A uniformly chosen element (index drawn in [0, count)), or nullptr for an
  // empty range. Sets and other forward ranges give the element at that
  // position in iteration order. The pointer is for immediate use only.
  template <std::ranges::forward_range R>
  requires std::is_lvalue_reference_v<std::ranges::range_reference_t<R>>
  static auto GetRandom(R&& items) -> std::remove_reference_t<std::ranges::range_reference_t<R>>* {
    const auto count = std::ranges::distance(items);
    if (count <= 0) return nullptr;
    const int index = platform::Random::Range(0, static_cast<int>(count));
    return &*std::ranges::next(std::ranges::begin(items), index);
  }
  // Up to `count` elements from distinct positions, in random order.
  template <std::ranges::forward_range R>
  static auto PickRandom(R&& items, int count) -> std::vector<std::ranges::range_value_t<R>> {
    std::vector<std::ranges::range_value_t<R>> all(std::ranges::begin(items), std::ranges::end(items));
    const size_t wanted = count <= 0 ? 0 : std::min(all.size(), static_cast<size_t>(count));
    // Partial Fisher–Yates: the first `wanted` places end up a random sample.
    for (size_t i = 0; i < wanted; ++i) {
      const int k = platform::Random::Range(static_cast<int>(i), static_cast<int>(all.size()));
      std::swap(all[i], all[static_cast<size_t>(k)]);
    }
    all.resize(wanted);
    return all;
  }
  // Shuffles in place (Fisher–Yates).
  template <std::ranges::random_access_range R>
  static void Shuffle(R&& items) {
    MzU::Shuffle(std::forward<R>(items));
  }
  // Uniform in [min, max], both ends included; the ends may come in either order.
  static float GetRandomValueBetween(float min, float max);
  static int GetRandomValueBetweenInclusive(int min, int max);

  // --- Scene helpers -------------------------------------------------------

  // Destroys every child of `parent`, last to first (at the end of the frame).
  static void DestroyChildren(platform::Transform& parent);
  static void SetLayerRecursively(platform::GameObject& object, int layer);

  // --- UI and curves ------------------------------------------------------

  // Counts the number shown in `text` from `from` to `to` over `duration`
  // seconds, written as a plain decimal. The tween dies with the text.
  static platform::Tween ChangeText(platform::ui::Text& text, int from, int to, float duration);
  // Moves an image's fill amount to `fill` (clamped to [0, 1]); dies with the image.
  static platform::Tween ChangeImageFill(platform::ui::Image& image, float fill, float duration);
  // Moves the width of an image's rectangle (its size delta) to `width`; dies with the image.
  static platform::Tween ChangeImageWidth(platform::ui::Image& image, float width, float duration);
  // Scrolls the list the least that brings `element` (inside its content)
  // wholly into view, on the axes the list scrolls along; an element larger
  // than the view shows its start (top or left). Uses the last layout.
  static void SnapTo(platform::ui::ScrollRect& scroll, const platform::ui::RectTransform& element);
  // Makes every segment of `curve` a straight line between its keys.
  static void SetCurveLinear(platform::AnimationCurve& curve);

  // --- Small conveniences --------------------------------------------------

  // A copy of `items` that shares nothing with them: elements held through
  // smart pointers are copied too (a null stays null).
  template <class T>
  static std::vector<T> Clone(const std::vector<T>& items) {
    return items;
  }
  template <class T>
  static std::vector<std::shared_ptr<T>> Clone(const std::vector<std::shared_ptr<T>>& items) {
    std::vector<std::shared_ptr<T>> copy;
    copy.reserve(items.size());
    for (const auto& item : items) copy.push_back(item ? std::make_shared<T>(*item) : nullptr);
    return copy;
  }
  template <class T>
  static std::vector<std::unique_ptr<T>> Clone(const std::vector<std::unique_ptr<T>>& items) {
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(items.size());
    for (const auto& item : items) copy.push_back(item ? std::make_unique<T>(*item) : nullptr);
    return copy;
  }
  // Whether both hold the same elements as often, in any order.
  template <std::ranges::forward_range A, std::ranges::forward_range B>
  static bool Compare(const A& a, const B& b) {
    return std::ranges::distance(a) == std::ranges::distance(b) && std::ranges::is_permutation(a, b);
  }

  // Each component rounded to `decimals` decimals, halves to even.
  static platform::Vector2 Round(const platform::Vector2& value, int decimals);
  static platform::Vector3 Round(const platform::Vector3& value, int decimals);

  template <std::ranges::forward_range R>
  static auto MinOrDefault(R&& items, std::ranges::range_value_t<R> fallback = {}) {
    if (std::ranges::empty(items)) return fallback;
    return std::ranges::range_value_t<R>(*std::ranges::min_element(items));
  }
  template <std::ranges::sized_range R>
  static bool CheckIsNullOrEmpty(const R& items) {
    return std::ranges::empty(items);
  }
  // Whether some element is null (pointers, Ref<T>s).
  template <std::ranges::forward_range R>
  static bool CheckHaveItemNull(const R& items) {
    for (const auto& item : items) {
      if (item == nullptr) return true;
    }
    return false;
  }
  // The last element, or nullptr when empty.
  template <std::ranges::bidirectional_range R>
  requires std::is_lvalue_reference_v<std::ranges::range_reference_t<R>>
  static auto GetLast(R&& items) -> std::remove_reference_t<std::ranges::range_reference_t<R>>* {
    if (std::ranges::empty(items)) return nullptr;
    return &*std::ranges::prev(std::ranges::end(items));
  }
  // The element at `index` wrapped into range (negative indices count from the
  // end), or nullptr when empty.
  template <std::ranges::random_access_range R>
  requires std::is_lvalue_reference_v<std::ranges::range_reference_t<R>>
  static auto GetValueAtIndexWrapped(R&& items, int64_t index)
      -> std::remove_reference_t<std::ranges::range_reference_t<R>>* {
    const auto count = static_cast<int64_t>(std::ranges::distance(items));
    if (count == 0) return nullptr;
    const int64_t wrapped = ((index % count) + count) % count;
    return &std::ranges::begin(items)[wrapped];
  }
  // `length` elements from `start`, cut to what exists.
  template <class T>
  static std::vector<std::remove_const_t<T>> SubArray(std::span<T> items, size_t start, size_t length) {
    if (start >= items.size()) return {};
    const size_t end = start + std::min(length, items.size() - start);
    return {items.begin() + static_cast<std::ptrdiff_t>(start), items.begin() + static_cast<std::ptrdiff_t>(end)};
  }
  template <class T>
  static std::vector<T> SubArray(const std::vector<T>& items, size_t start, size_t length) {
    return SubArray(std::span<const T>(items), start, length);
  }

 private:
  static std::string FormatGrouped(int64_t value);
};
