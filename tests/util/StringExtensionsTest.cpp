/*
 * Checks the splitting of names at an underscore and the conversion of text to enum values. ToEnum
 * and IsEnum are tried on two enums, one with a None entry and one without, because the fallback
 * for unknown text differs between them.
 */
#include "util/StringExtensions.h"

#include <gtest/gtest.h>

#include "util/VlHapticTypes.h"

namespace string_extensions_test {

enum class Produce { Apple = 1, Pear = 2 };  // no "None": failures give the zero value
constexpr platform::EnumEntry<Produce> ProduceNames[] = {{Produce::Apple, "Apple"}, {Produce::Pear, "Pear"}};
// The unnamed parameter only selects the overload. The function must stay in the namespace of
// Produce, where argument-dependent lookup finds it from the generic enum code.
constexpr std::span<const platform::EnumEntry<Produce>> EnumEntries(Produce) { return ProduceNames; }

}  // namespace string_extensions_test

namespace {

using string_extensions_test::Produce;

TEST(StringExtensions, PrefixAndContentSplitAtTheFirstUnderscore) {
  struct Case {
    const char* value;
    const char* prefix;
    const char* content;
  };
  // Later underscores stay in the content, as in "a_b_c", which gives "a" and "b_c". Without any
  // underscore the prefix is empty and the whole text is the content.
  const Case cases[] = {{"Zoo_Lion", "Zoo", "Lion"}, {"a_b_c", "a", "b_c"}, {"_x", "", "x"}, {"x_", "x", ""},
                        {"plain", "", "plain"},      {"", "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(StringExtensions::GetPrefix(c.value), c.prefix) << c.value;
    EXPECT_EQ(StringExtensions::GetContent(c.value), c.content) << c.value;
  }
}

TEST(StringExtensions, ToEnumIgnoresCaseAndFallsBackToNone) {
  struct Case {
    const char* text;
    VlHapticTypes value;
  };
  const Case cases[] = {{"Success", VlHapticTypes::Success},
                        {"success", VlHapticTypes::Success},
                        {"HEAVYIMPACT", VlHapticTypes::HeavyImpact},
                        {"Selection", VlHapticTypes::Selection},
                        {"None", VlHapticTypes::None},
                        {"Buzz", VlHapticTypes::None},
                        {"", VlHapticTypes::None},
                        {"Success ", VlHapticTypes::None}};
  // Case is ignored but spaces are not trimmed, so "Success " falls back to None.
  for (const Case& c : cases) EXPECT_EQ(StringExtensions::ToEnum<VlHapticTypes>(c.text), c.value) << c.text;
}

TEST(StringExtensions, IsEnumIsFalseForNoneAndUnknownNames) {
  EXPECT_TRUE(StringExtensions::IsEnum<VlHapticTypes>("lightimpact"));
  EXPECT_TRUE(StringExtensions::IsEnum<VlHapticTypes>("Selection"));  // value 0 is still a real value
  EXPECT_FALSE(StringExtensions::IsEnum<VlHapticTypes>("None"));
  EXPECT_FALSE(StringExtensions::IsEnum<VlHapticTypes>("Rumble"));
}

TEST(StringExtensions, EnumsWithoutNoneFallBackToZero) {
  EXPECT_EQ(StringExtensions::ToEnum<Produce>("pear"), Produce::Pear);
  // Produce{} is 0, which matches neither Apple = 1 nor Pear = 2, so a caller can tell the failure
  // from a real value.
  EXPECT_EQ(StringExtensions::ToEnum<Produce>("Plum"), Produce{});
  EXPECT_TRUE(StringExtensions::IsEnum<Produce>("APPLE"));
  EXPECT_FALSE(StringExtensions::IsEnum<Produce>("Plum"));
  EXPECT_EQ(EnumToName(Produce::Pear), "Pear");
  // A value absent from the name table gives an empty name.
  EXPECT_EQ(EnumToName(Produce{}), "");
}

}  // namespace
