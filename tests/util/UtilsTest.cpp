/*
 * Covers a broad set of helpers: number and time formatting, random picks, rounding, collection
 * access, cloning and comparison, scene hierarchy changes, and scrolling and tweens on UI
 * elements. The formatting tests are mostly tables of input and expected text, with the failing
 * input streamed into the message. The random tests seed the shared generator first where their
 * outcome depends on the draws. The last group builds a canvas with a scroll list and advances
 * time, so layout must be updated before positions are read.
 */
#include "util/Utils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <list>
#include <map>
#include <set>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "support/HeadlessEngine.h"
#include "support/UiFixture.h"

namespace {

TEST(Utils, ToFormatStringGroupsThousands) {
  struct Case {
    int64_t value;
    const char* text;
  };
  // INT64_MIN is included because its magnitude does not fit in int64_t, so negating it to drop
  // the sign would overflow.
  const Case cases[] = {{0, "0"},
                        {999, "999"},
                        {1000, "1,000"},
                        {-1000, "-1,000"},
                        {123456, "123,456"},
                        {1234567, "1,234,567"},
                        {-999999, "-999,999"},
                        {INT_MAX, "2,147,483,647"},
                        {INT64_MIN, "-9,223,372,036,854,775,808"}};
  for (const Case& c : cases) EXPECT_EQ(Utils::ToFormatString(c.value), c.text) << c.value;
  // The table passes int64_t values, so the int overload needs a call of its own.
  EXPECT_EQ(Utils::ToFormatString(1234567), "1,234,567");  // int overload
}

TEST(Utils, ToFormatStringRoundsDoublesHalfAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  };
  // -0.4 rounds to zero and shows no minus sign. 999999.5 carries through every digit and gains a
  // second separator.
  const Case cases[] = {{0.4, "0"},
                        {0.5, "1"},
                        {2.5, "3"},
                        {-2.5, "-3"},
                        {-0.4, "0"},
                        {1234.49, "1,234"},
                        {1e15, "1,000,000,000,000,000"},
                        {999999.5, "1,000,000"}};
  for (const Case& c : cases) EXPECT_EQ(Utils::ToFormatString(c.value), c.text) << c.value;
  EXPECT_EQ(Utils::ToFormatString(1500.7f), "1,501");  // floats take the double form
}

TEST(Utils, ToQuantityStringPrefixesAnX) {
  EXPECT_EQ(Utils::ToQuantityString(3), "x3");
  EXPECT_EQ(Utils::ToQuantityString(12000), "x12,000");
  // Fractions follow the same rounding as ToFormatString, so 2.5 becomes 3.
  EXPECT_EQ(Utils::ToQuantityString(2.5), "x3");
}

TEST(Utils, ToCountFormatPadsWithZeros) {
  struct Case {
    int value;
    int digits;
    const char* text;
  };
  // The minus sign counts towards the width: -7 in 3 places gets one zero, "-07". Numbers that are
  // already wider are not cut, and a width of zero or less adds no padding.
  const Case cases[] = {{7, 3, "007"}, {42, 2, "42"}, {1234, 2, "1234"}, {0, 1, "0"},
                        {0, 0, "0"},   {5, -2, "5"},  {-7, 3, "-07"},    {-123, 2, "-123"}};
  for (const Case& c : cases) EXPECT_EQ(Utils::ToCountFormat(c.value, c.digits), c.text) << c.value << "/" << c.digits;
}

TEST(Utils, ToTimeFormat) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // The units shown depend on the size. Below a minute there are seconds alone, below an hour
  // padded minutes and seconds, and from an hour on the seconds are dropped, so 3661 gives "1h
  // 01m".
  const Case cases[] = {{-5, ""},
                        {0, ""},
                        {1, "1s"},
                        {59, "59s"},
                        {60, "01m 00s"},
                        {61, "01m 01s"},
                        {3599, "59m 59s"},
                        {3600, "1h 00m"},
                        {3661, "1h 01m"},
                        {36000, "10h 00m"},
                        // A day and more keeps its hours: a countdown never jumps back.
                        {90000, "25h 00m"},
                        {90061, "25h 01m"}};
  for (const Case& c : cases) EXPECT_EQ(Utils::ToTimeFormat(c.seconds), c.text) << c.seconds;
}

TEST(Utils, ToTimeFormatCompact) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
  // Unlike ToTimeFormat, zero gives "00:00" and only negative input gives an empty text. Hours
  // appear from 3600 on and are not limited to 24: 90061 = 25 * 3600 + 60 + 1 gives "25:01:01".
  const Case cases[] = {{-1, ""},          {0, "00:00"},        {5, "00:05"},
                        {61, "01:01"},     {3599, "59:59"},     {3600, "1:00:00"},
                        {3661, "1:01:01"}, {90061, "25:01:01"}, {360000, "100:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(Utils::ToTimeFormatCompact(c.seconds), c.text) << c.seconds;
}

TEST(Utils, GetRandomReachesEveryElementAndNothingElse) {
  // A fixed seed makes the outcome repeatable. With 400 draws from four elements, an element that
  // is never picked points to a wrong index range, not to bad luck.
  platform::Random::InitState(7);
  const std::vector<int> items = {10, 20, 30, 40};
  std::set<int> seen;
  for (int i = 0; i < 400; ++i) {
    const int* pick = Utils::GetRandom(items);
    ASSERT_NE(pick, nullptr);
    seen.insert(*pick);
  }
  EXPECT_EQ(seen, (std::set<int>{10, 20, 30, 40}));

  // Sets and lists are walked in iteration order.
  const std::set<int> ordered = {1, 2, 3};
  std::set<int> seenInSet;
  // Dereferenced without a check because the set is not empty, and null is the answer for an empty
  // range.
  for (int i = 0; i < 200; ++i) seenInSet.insert(*Utils::GetRandom(ordered));
  EXPECT_EQ(seenInSet, ordered);
  std::list<int> single = {5};
  EXPECT_EQ(*Utils::GetRandom(single), 5);
  int array[] = {8};
  *Utils::GetRandom(array) = 9;  // a mutable range gives a mutable element
  EXPECT_EQ(array[0], 9);
}

TEST(Utils, GetRandomOfAnEmptyRangeIsNull) {
  EXPECT_EQ(Utils::GetRandom(std::vector<int>{}), nullptr);
  EXPECT_EQ(Utils::GetRandom(std::set<int>{}), nullptr);
  // A span also needs this case, as it can be empty with no storage behind it.
  EXPECT_EQ(Utils::GetRandom(std::span<const int>{}), nullptr);
}

TEST(Utils, GetRandomFollowsTheSeed) {
  const std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  // Twenty picks from nine elements make it practically impossible for two runs to agree by
  // chance.
  auto draw = [&] {
    std::vector<int> picks;
    for (int i = 0; i < 20; ++i) picks.push_back(*Utils::GetRandom(items));
    return picks;
  };
  platform::Random::InitState(99);
  const auto first = draw();
  platform::Random::InitState(99);
  EXPECT_EQ(draw(), first);
}

TEST(Utils, PickRandomTakesDistinctPositions) {
  platform::Random::InitState(3);
  const std::vector<int> items = {1, 2, 3, 4, 5, 6};
  for (int round = 0; round < 50; ++round) {
    const std::vector<int> picked = Utils::PickRandom(items, 4);
    ASSERT_EQ(picked.size(), 4u);
    // The source values are all different, so a position taken twice would show up as a smaller
    // set.
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 4u);
    for (int v : picked) EXPECT_TRUE(v >= 1 && v <= 6);
  }
  // A request for 10 out of 6 is cut to 6, and zero or a negative count gives an empty result.
  EXPECT_EQ(Utils::PickRandom(items, 10).size(), 6u);
  EXPECT_TRUE(Utils::PickRandom(items, 0).empty());
  EXPECT_TRUE(Utils::PickRandom(items, -3).empty());
}

TEST(Utils, ShuffleKeepsTheElements) {
  platform::Random::InitState(11);
  std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8};
  Utils::Shuffle(items);
  // A shuffle may return the original order, here once in 8! = 40320 cases, so this check relies
  // on the fixed seed above.
  EXPECT_NE(items, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  std::ranges::sort(items);
  EXPECT_EQ(items, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST(Utils, RandomValuesStayInsideBothEnds) {
  platform::Random::InitState(5);
  std::set<int> ints;
  for (int i = 0; i < 500; ++i) {
    const float f = Utils::GetRandomValueBetween(2.0f, 3.0f);
    EXPECT_TRUE(f >= 2.0f && f <= 3.0f) << f;
    // The ends may be given in either order.
    const float reversed = Utils::GetRandomValueBetween(3.0f, 2.0f);
    EXPECT_TRUE(reversed >= 2.0f && reversed <= 3.0f) << reversed;
    ints.insert(Utils::GetRandomValueBetweenInclusive(-1, 2));
  }
  EXPECT_EQ(ints, (std::set<int>{-1, 0, 1, 2}));  // the upper end is reachable
  EXPECT_EQ(Utils::GetRandomValueBetweenInclusive(4, 4), 4);
  EXPECT_EQ(Utils::GetRandomValueBetween(1.5f, 1.5f), 1.5f);
  // The top of the int range is tried because computing an exclusive bound as INT_MAX + 1 would
  // overflow.
  const int top = Utils::GetRandomValueBetweenInclusive(INT_MAX - 1, INT_MAX);
  EXPECT_GE(top, INT_MAX - 1);
}

TEST(Utils, RoundsVectorComponentsHalvesToEven) {
  // 0.125 and 0.375 are exact in binary, so scaled by 100 they are true halves: 12.5 goes to 12
  // and 37.5 to 38. This differs from ToFormatString, which rounds halves away from zero.
  EXPECT_EQ(Utils::Round(platform::Vector3(0.125f, 0.375f, -1.23456f), 2), platform::Vector3(0.12f, 0.38f, -1.23f));
  EXPECT_EQ(Utils::Round(platform::Vector2(2.5f, 3.5f), 0), platform::Vector2(2.0f, 4.0f));
}

TEST(Utils, CollectionConveniences) {
  const std::vector<int> items = {4, 2, 9};
  const std::vector<int> none;
  EXPECT_EQ(Utils::MinOrDefault(items), 2);
  EXPECT_EQ(Utils::MinOrDefault(none), 0);
  EXPECT_EQ(Utils::MinOrDefault(none, -1), -1);
  EXPECT_TRUE(Utils::CheckIsNullOrEmpty(none));
  EXPECT_FALSE(Utils::CheckIsNullOrEmpty(items));
  EXPECT_EQ(*Utils::GetLast(items), 9);
  EXPECT_EQ(Utils::GetLast(none), nullptr);

  struct Case {
    int64_t index;
    int value;
  };
  // The index wraps in both directions over three elements: 7 becomes 1 and gives 2, while -1 and
  // -4 both become 2 and give 9. The % operator alone would leave the negative ones negative.
  for (const Case& c : {Case{0, 4}, Case{2, 9}, Case{3, 4}, Case{7, 2}, Case{-1, 9}, Case{-4, 9}}) {
    EXPECT_EQ(*Utils::GetValueAtIndexWrapped(items, c.index), c.value) << c.index;
  }
  EXPECT_EQ(Utils::GetValueAtIndexWrapped(none, 3), nullptr);

  // A range that runs past the end is cut to the elements that exist, and a start equal to the
  // size gives an empty result.
  EXPECT_EQ(Utils::SubArray(items, 1, 5), (std::vector<int>{2, 9}));
  EXPECT_EQ(Utils::SubArray(items, 0, 2), (std::vector<int>{4, 2}));
  EXPECT_TRUE(Utils::SubArray(items, 3, 1).empty());

  int a = 1;
  EXPECT_TRUE(Utils::CheckHaveItemNull(std::vector<int*>{&a, nullptr}));
  EXPECT_FALSE(Utils::CheckHaveItemNull(std::vector<int*>{&a}));
}

using UtilsScene = testing_support::HeadlessEngine;

TEST_F(UtilsScene, DestroyChildrenRemovesEveryChildAtTheEndOfTheFrame) {
  platform::GameObject& parent = Create("parent");
  for (int i = 0; i < 3; ++i) Create("child", &parent.transform());
  // The Ref turns null when the object is destroyed, which shows below that the whole subtree goes
  // and not just the direct children.
  platform::Ref<platform::GameObject> grandchild = &Create("grandchild", &parent.transform().GetChild(0));

  Utils::DestroyChildren(parent.transform());
  EXPECT_EQ(parent.transform().childCount(), 3);  // deferred like every destroy
  Step();
  EXPECT_EQ(parent.transform().childCount(), 0);
  EXPECT_EQ(grandchild, nullptr);
}

TEST_F(UtilsScene, SetLayerRecursivelyReachesGrandchildren) {
  platform::GameObject& root = Create("root");
  platform::GameObject& child = Create("child", &root.transform());
  platform::GameObject& grandchild = Create("grandchild", &child.transform());
  Utils::SetLayerRecursively(root, 5);
  EXPECT_EQ(root.layer(), 5);
  EXPECT_EQ(child.layer(), 5);
  EXPECT_EQ(grandchild.layer(), 5);
}

TEST(Utils, CloneCopiesWhatSmartPointersHoldAndSharesNothing) {
  // The null entry checks that an empty pointer stays empty and is not dereferenced by the copy.
  const std::vector<std::shared_ptr<int>> shared{std::make_shared<int>(3), nullptr};
  std::vector<std::shared_ptr<int>> copy = Utils::Clone(shared);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_NE(copy[0], shared[0]);
  *copy[0] = 8;
  EXPECT_EQ(*shared[0], 3);
  EXPECT_EQ(copy[1], nullptr);

  // A unique_ptr cannot be copied, so the clone has to build a new string from the one it points
  // to.
  std::vector<std::unique_ptr<std::string>> owned;
  owned.push_back(std::make_unique<std::string>("hay"));
  std::vector<std::unique_ptr<std::string>> ownedCopy = Utils::Clone(owned);
  *ownedCopy[0] += "stack";
  EXPECT_EQ(*owned[0], "hay");
  EXPECT_EQ(*ownedCopy[0], "haystack");

  const std::vector<int> values{1, 2, 3};
  EXPECT_EQ(Utils::Clone(values), values);
}

TEST(Utils, CompareHoldsTheSameElementsAsOftenInAnyOrder) {
  struct Case {
    std::vector<int> a;
    std::vector<int> b;
    bool same;
  };
  // {1, 2, 2} and {1, 1, 2} have the same size and the same distinct values, so the number of
  // occurrences has to be compared as well.
  const Case cases[] = {{{1, 2, 2}, {2, 1, 2}, true}, {{1, 2, 2}, {1, 1, 2}, false}, {{}, {}, true},
                        {{1}, {1, 1}, false},         {{4, 5}, {4, 5}, true},        {{4}, {}, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(Utils::Compare(c.a, c.b), c.same) << ::testing::PrintToString(c.a) << ::testing::PrintToString(c.b);
  }
  EXPECT_TRUE(Utils::Compare(std::vector<int>{3, 1}, std::list<int>{1, 3})) << "across kinds of collection";
}

TEST(Utils, SetCurveLinearStraightensEverySegment) {
  // With the key added below, the curve rises from (0, 0) to (1, 1) and falls to (3, 0), two
  // segments with different slopes.
  platform::AnimationCurve curve = platform::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 1.0f);
  curve.AddKey({3.0f, 0.0f});
  // Confirms that the curve was not straight to begin with, otherwise the checks after
  // SetCurveLinear would prove nothing.
  ASSERT_NE(curve.Evaluate(0.25f), 0.25f) << "eased before";
  Utils::SetCurveLinear(curve);
  ASSERT_EQ(curve.Keys().size(), 3u);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(curve.Evaluate(0.5f), 0.5f);
  EXPECT_FLOAT_EQ(curve.Evaluate(2.0f), 0.5f);
  // The middle key needs a different tangent on each side: (1 - 0) / (1 - 0) = 1 coming in and (0
  // - 1) / (3 - 1) = -0.5 going out.
  EXPECT_FLOAT_EQ(curve.Keys()[1].inTangent, 1.0f);
  EXPECT_FLOAT_EQ(curve.Keys()[1].outTangent, -0.5f);
}

// A 300×400 list at the centre of the screen, ten rows of 100 down its content.
class UtilsUi : public testing_support::UiFixture {
 protected:
  UtilsUi() : canvas(MakeCanvas()), scroll(platform::ui::UiFactory::CreateScrollView(canvas, "List")) {
    scroll.GetComponent<platform::ui::RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {300, 400});
    scroll.content()->SetSizeDelta({0, 1000});
    for (int i = 0; i < 10; ++i) {
      auto& row = platform::ui::UiFactory::CreateImage(*scroll.content(), "Row" + std::to_string(i), {1, 1, 1, 1});
      // Anchored to the top edge and stretched across the content. With the pivot on the row's top
      // as well, the y offset of -100 * i is where row i begins.
      row.rectTransform().SetAnchors({0, 1}, {1, 1});
      row.rectTransform().SetPivot({0.5f, 1});
      row.rectTransform().SetAnchoredPosition({0, -100.0f * float(i)});
      // The width is relative to the stretched anchors, so -20 makes the row 20 narrower than the
      // content. A height of 90 leaves a gap of 10 between rows.
      row.rectTransform().SetSizeDelta({-20, 90});
      rows.push_back(&row.rectTransform());
    }
    ui.UpdateLayout();
  }
  bool InView(const platform::ui::RectTransform& row) {
    const platform::ui::Rect view = scroll.viewport().CanvasRect();
    const platform::ui::Rect rect = row.CanvasRect();
    // Both edges get a small tolerance, because a row that was snapped exactly to an edge may miss
    // it by a float rounding error.
    return rect.y >= view.y - 0.01f && rect.yMax() <= view.yMax() + 0.01f;
  }
  // Declared before scroll because members are initialised in declaration order and the scroll
  // view is created on this canvas.
  platform::ui::Canvas& canvas;
  platform::ui::ScrollRect& scroll;
  std::vector<platform::ui::RectTransform*> rows;
};

TEST_F(UtilsUi, SnapToScrollsTheLeastThatShowsTheElement) {
  struct Case {
    int row;
    float offset;  // the content's position after the snap
  };
  // Rows 0-3 fit at the top; row 7 needs its bottom at the view's bottom; row 2 is then above the view.
  for (const Case c : {Case{1, 0.0f}, Case{7, 390.0f}, Case{5, 390.0f}, Case{2, 200.0f}, Case{0, 0.0f}}) {
    SCOPED_TRACE(c.row);
    // Each snap starts from the offset left by the previous one. Row 7 spans 700 to 790, and 790 -
    // 400 = 390 brings its bottom into view. Row 5, at 500 to 590, is then visible already and
    // nothing moves. Row 2 starts at 200, above the view, so the offset drops to 200.
    Utils::SnapTo(scroll, *rows[static_cast<size_t>(c.row)]);
    // The rectangles read by InView are stale until the layout has been updated for the new
    // content position.
    ui.UpdateLayout();
    EXPECT_NEAR(scroll.content()->anchoredPosition().y, c.offset, 0.01f);
    EXPECT_TRUE(InView(*rows[static_cast<size_t>(c.row)]));
  }
}

TEST_F(UtilsUi, ChangeTextCountsUpAndStopsWithItsText) {
  platform::ui::Text& text = platform::ui::UiFactory::CreateText(canvas, "Count", "", 24);
  Utils::ChangeText(text, 10, 110, 1.0f);
  // The start value is shown at once, before any time has passed.
  EXPECT_EQ(text.text(), "10");
  Advance(0.5f);
  // Halfway from 10 to 110 is 60, and the margin of 2 allows for where the frame times fall.
  EXPECT_NEAR(std::stoi(text.text()), 60, 2) << "linear";
  Advance(0.6f);
  EXPECT_EQ(text.text(), "110");

  platform::ui::Text& other = platform::ui::UiFactory::CreateText(canvas, "Other", "", 24);
  platform::Tween tween = Utils::ChangeText(other, 0, 100, 1.0f);
  platform::Destroy(other.gameObject());
  // Destruction is deferred, so a frame has to run before the tween can be expected to be gone.
  Step();
  EXPECT_FALSE(tween.IsActive()) << "killed with the text";
}

TEST_F(UtilsUi, ChangeImageFillAndWidthReachTheirEnds) {
  platform::ui::Image& bar = platform::ui::UiFactory::CreateImage(canvas, "Bar", {1, 1, 1, 1});
  bar.SetFillAmount(0.0f);
  bar.rectTransform().SetSizeDelta({100, 20});
  // The target lies above the largest fill of 1 on purpose, to show that the end value is limited.
  Utils::ChangeImageFill(bar, 1.5f, 1.0f);
  Utils::ChangeImageWidth(bar, 300.0f, 1.0f);
  // Halfway through, the checks only ask for values strictly between the ends, so they do not
  // depend on the easing.
  Advance(0.5f);
  EXPECT_GT(bar.fillAmount(), 0.0f);
  EXPECT_LT(bar.fillAmount(), 1.0f);
  EXPECT_GT(bar.rectTransform().sizeDelta().x, 100.0f);
  EXPECT_LT(bar.rectTransform().sizeDelta().x, 300.0f);
  Advance(0.6f);
  EXPECT_FLOAT_EQ(bar.fillAmount(), 1.0f) << "a fill stays within [0, 1]";
  EXPECT_FLOAT_EQ(bar.rectTransform().sizeDelta().x, 300.0f);
  EXPECT_FLOAT_EQ(bar.rectTransform().sizeDelta().y, 20.0f) << "the height is left alone";
}

}  // namespace
