/*
 * Checks how JSON text is written and parsed, above all that floats survive the trip. Float turns
 * a float into a JSON number, Dump writes compact text, and TryParse reports failure through its
 * result and an error string. The tests cover exact text, a sweep over float bit patterns, values
 * JSON cannot hold, broken UTF-8 and error positions.
 */
#include "platform/data/Json.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

using platform::Json;
using platform::JsonFormat;

TEST(JsonFormat, FloatsAreWrittenInTheShortestFormThatReadsBackToTheSameFloat) {
  struct Case {
    float value;
    const char* text;
  };
  // Whole numbers keep their .0, so they read back as floats and not integers. The sign of -0.0 is
  // proved by the text alone, because -0.0f equals 0.0f when compared.
  const Case cases[] = {
      {0.7f, "0.7"},
      {600.0f, "600.0"},
      {0.0f, "0.0"},
      {-0.0f, "-0.0"},
      {1.0f, "1.0"},
      {0.1f, "0.1"},
      {1.5f, "1.5"},
      {-2.25f, "-2.25"},
      {16777216.0f, "16777216.0"},
      {3.4028235e38f, "3.4028235e+38"},
      {1e-7f, "1e-07"},
      {0.3f, "0.3"},
      {123456.79f, "123456.79"},
  };
  for (const Case& c : cases) {
    const std::string text = JsonFormat::Dump(JsonFormat::Float(c.value));
    EXPECT_EQ(text, c.text) << c.value;
    Json back;
    std::string error;
    ASSERT_TRUE(JsonFormat::TryParse(text, back, error)) << error;
    EXPECT_EQ(static_cast<float>(back.get<double>()), c.value) << text;
  }
}

TEST(JsonFormat, EveryFloatOfASweepReadsBackExactly) {
  // Walk the bit patterns with a stride that touches every exponent.
  for (uint32_t bits = 0; bits < 0x7f800000u; bits += 0x00012345u) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    const std::string text = JsonFormat::Dump(JsonFormat::Float(value));
    const float back = static_cast<float>(Json::parse(text).get<double>());
    ASSERT_EQ(back, value) << text;
    ASSERT_TRUE(text.find_first_of(".e") != std::string::npos) << text;
  }
}

// JSON has no form for these: NaN becomes zero, and an infinity becomes the largest float of its
// sign.
TEST(JsonFormat, NonFiniteFloatsGetAFiniteForm) {
  EXPECT_EQ(JsonFormat::Dump(JsonFormat::Float(std::numeric_limits<float>::quiet_NaN())), "0.0");
  EXPECT_EQ(JsonFormat::Dump(JsonFormat::Float(std::numeric_limits<float>::infinity())), "3.4028235e+38");
  EXPECT_EQ(JsonFormat::Dump(JsonFormat::Float(-std::numeric_limits<float>::infinity())), "-3.4028235e+38");
}

TEST(JsonFormat, DumpIsCompactAndKeepsMemberOrder) {
  Json j = Json::object();
  j["b"] = 1;
  j["a"] = Json::array({true, nullptr});
  j["c"] = "x";
  EXPECT_EQ(JsonFormat::Dump(j), R"({"b":1,"a":[true,null],"c":"x"})");
}

TEST(JsonFormat, DumpReplacesInvalidUtf8InsteadOfThrowing) {
  // The literal is split because a hex escape takes in all hex digits after it, and b is one.
  const Json j = std::string(
      "a\xff"
      "b");
  // EF BF BD is U+FFFD, the replacement character, in UTF-8.
  EXPECT_EQ(JsonFormat::Dump(j),
            "\"a\xEF\xBF\xBD"
            "b\"");
}

TEST(JsonFormat, ParseErrorsGiveLineAndColumn) {
  Json out;
  std::string error;
  EXPECT_FALSE(JsonFormat::TryParse("{\n  \"a\": 1,\n  \"b\": ]\n}", out, error));
  EXPECT_NE(error.find("line 3, column 8"), std::string::npos) << error;
  EXPECT_FALSE(JsonFormat::TryParse("", out, error));
  EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}
