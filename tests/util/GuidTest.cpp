/*
 * Checks a 16-byte identifier in both directions, bytes to text and text to bytes, and the making
 * of random ones. One sample value serves as the reference for the written forms, for parsing and
 * for failed parsing. A failed parse must leave its target as it was.
 */
#include "util/Guid.h"

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

// Text 00112233-4455-6677-8899-aabbccddeeff has this memory image: the first
// three fields are stored little-endian.
const Guid::Bytes sampleBytes = {0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66,
                                 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff};

TEST(Guid, StandardTextFormats) {
  const Guid guid(sampleBytes);
  struct Case {
    char format;
    const char* text;
  };
  // D is also the form used when no format is given. In X the last eight bytes stand in a nested
  // group of their own.
  const Case cases[] = {
      {'D', "00112233-4455-6677-8899-aabbccddeeff"},
      {'N', "00112233445566778899aabbccddeeff"},
      {'B', "{00112233-4455-6677-8899-aabbccddeeff}"},
      {'P', "(00112233-4455-6677-8899-aabbccddeeff)"},
      {'X', "{0x00112233,0x4455,0x6677,{0x88,0x99,0xaa,0xbb,0xcc,0xdd,0xee,0xff}}"},
  };
  for (const Case& c : cases) EXPECT_EQ(guid.ToString(c.format), c.text) << c.format;
  EXPECT_EQ(guid.ToString(), "00112233-4455-6677-8899-aabbccddeeff");
}

TEST(Guid, ParsesEveryWrittenFormBackToTheSameImage) {
  const Guid guid(sampleBytes);
  for (char format : {'D', 'N', 'B', 'P'}) {
    Guid parsed;
    ASSERT_TRUE(Guid::TryParse(guid.ToString(format), parsed)) << format;
    EXPECT_EQ(parsed, guid) << format;
  }
  Guid upper;
  ASSERT_TRUE(Guid::TryParse("00112233-4455-6677-8899-AABBCCDDEEFF", upper));
  EXPECT_EQ(upper, guid);
}

TEST(Guid, RejectsMalformedText) {
  // The faults are, in order: no text, one digit too few, one too many, a wrong separator, a
  // letter beyond f, brackets that do not match, and braces round digits without hyphens.
  const char* bad[] = {"",
                       "00112233-4455-6677-8899-aabbccddeef",
                       "00112233-4455-6677-8899-aabbccddeeffa",
                       "00112233x4455-6677-8899-aabbccddeeff",
                       "00112233-4455-6677-8899-aabbccddeegg",
                       "{00112233-4455-6677-8899-aabbccddeeff)",
                       "{00112233445566778899aabbccddeeff}"};
  for (const char* text : bad) {
    // The target starts with a known value, so a parser that writes fields before it finds the
    // fault would be caught.
    Guid parsed(sampleBytes);
    EXPECT_FALSE(Guid::TryParse(text, parsed)) << text;
    EXPECT_EQ(parsed, Guid(sampleBytes)) << "a failed parse leaves the target alone: " << text;
  }
}

TEST(Guid, NewGuidsAreVersionFourAndDistinct) {
  std::unordered_set<Guid> seen;
  for (int i = 0; i < 200; ++i) {
    const Guid guid = Guid::NewGuid();
    const std::string text = guid.ToString();
    // Index 14 is the first digit of the third group (8 + 1 + 4 + 1) and holds the version. Index
    // 19 starts the fourth group, whose top two bits are 10 for the variant, leaving 8, 9, a or b.
    EXPECT_EQ(text[14], '4') << text;
    EXPECT_NE(std::string("89ab").find(text[19]), std::string::npos) << text;
    seen.insert(guid);
  }
  EXPECT_EQ(seen.size(), 200u);
  EXPECT_TRUE(Guid::Empty.IsEmpty());
  EXPECT_EQ(Guid::Empty.ToString('N'), std::string(32, '0'));
}

}  // namespace
