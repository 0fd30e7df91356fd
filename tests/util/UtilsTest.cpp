#include "util/Utils.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <list>
#include <map>
#include <set>

#include "platform/core/Random.h"
#include "platform/core/Ref.h"
#include "support/HeadlessEngine.h"

namespace {

TEST(Utils, ToFormatStringGroupsThousands) {
  struct Case {
    int64_t value;
    const char* text;
  };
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
  EXPECT_EQ(Utils::ToFormatString(1234567), "1,234,567");  // int overload
}

TEST(Utils, ToFormatStringRoundsDoublesHalfAwayFromZero) {
  struct Case {
    double value;
    const char* text;
  };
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
  EXPECT_EQ(Utils::ToQuantityString(2.5), "x3");
}

TEST(Utils, ToCountFormatPadsWithZeros) {
  struct Case {
    int value;
    int digits;
    const char* text;
  };
  const Case cases[] = {{7, 3, "007"}, {42, 2, "42"}, {1234, 2, "1234"}, {0, 1, "0"},
                        {0, 0, "0"},   {5, -2, "5"},  {-7, 3, "-07"},    {-123, 2, "-123"}};
  for (const Case& c : cases) EXPECT_EQ(Utils::ToCountFormat(c.value, c.digits), c.text) << c.value << "/" << c.digits;
}

TEST(Utils, ToTimeFormat) {
  struct Case {
    int64_t seconds;
    const char* text;
  };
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
  const Case cases[] = {{-1, ""},          {0, "00:00"},        {5, "00:05"},
                        {61, "01:01"},     {3599, "59:59"},     {3600, "1:00:00"},
                        {3661, "1:01:01"}, {90061, "25:01:01"}, {360000, "100:00:00"}};
  for (const Case& c : cases) EXPECT_EQ(Utils::ToTimeFormatCompact(c.seconds), c.text) << c.seconds;
}

TEST(Utils, GetRandomReachesEveryElementAndNothingElse) {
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
  EXPECT_EQ(Utils::GetRandom(std::span<const int>{}), nullptr);
}

TEST(Utils, GetRandomFollowsTheSeed) {
  const std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8, 9};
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
    EXPECT_EQ(std::set<int>(picked.begin(), picked.end()).size(), 4u);
    for (int v : picked) EXPECT_TRUE(v >= 1 && v <= 6);
  }
  EXPECT_EQ(Utils::PickRandom(items, 10).size(), 6u);
  EXPECT_TRUE(Utils::PickRandom(items, 0).empty());
  EXPECT_TRUE(Utils::PickRandom(items, -3).empty());
}

TEST(Utils, ShuffleKeepsTheElements) {
  platform::Random::InitState(11);
  std::vector<int> items = {1, 2, 3, 4, 5, 6, 7, 8};
  Utils::Shuffle(items);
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
    const float reversed = Utils::GetRandomValueBetween(3.0f, 2.0f);
    EXPECT_TRUE(reversed >= 2.0f && reversed <= 3.0f) << reversed;
    ints.insert(Utils::GetRandomValueBetweenInclusive(-1, 2));
  }
  EXPECT_EQ(ints, (std::set<int>{-1, 0, 1, 2}));  // the upper end is reachable
  EXPECT_EQ(Utils::GetRandomValueBetweenInclusive(4, 4), 4);
  EXPECT_EQ(Utils::GetRandomValueBetween(1.5f, 1.5f), 1.5f);
  const int top = Utils::GetRandomValueBetweenInclusive(INT_MAX - 1, INT_MAX);
  EXPECT_GE(top, INT_MAX - 1);
}

TEST(Utils, RoundsVectorComponentsHalvesToEven) {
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
  for (const Case& c : {Case{0, 4}, Case{2, 9}, Case{3, 4}, Case{7, 2}, Case{-1, 9}, Case{-4, 9}}) {
    EXPECT_EQ(*Utils::GetValueAtIndexWrapped(items, c.index), c.value) << c.index;
  }
  EXPECT_EQ(Utils::GetValueAtIndexWrapped(none, 3), nullptr);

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

}  // namespace
