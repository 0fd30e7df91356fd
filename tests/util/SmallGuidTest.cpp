/*
 * Checks that SmallGuid behaves as one 32-bit value whether it was folded from a Guid, given
 * directly or read from JSON, and that it works as a hash key. The last test covers UniqueGuidRef,
 * which pairs an identifier with a readable name.
 */
#include "util/SmallGuid.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "util/UniqueGuidRef.h"

namespace {

TEST(SmallGuid, EqualValuesAreEqualWhereverTheyComeFrom) {
  const Guid guid(
      Guid::Bytes{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc, 0xdd, 0xee, 0xff});
  const SmallGuid folded(guid);
  const SmallGuid direct(0x22222222);
  SmallGuid read;
  // JSON has no hexadecimal numbers, and 572662306 is 0x22222222 in decimal.
  from_json(nlohmann::json::parse(R"({"value": 572662306})"), read);

  EXPECT_EQ(folded, direct);
  EXPECT_EQ(read, direct);
  EXPECT_NE(direct, SmallGuid(0x22222223));
  // Equal values must hash alike, otherwise the lookup below could not find through read what was
  // stored under folded.
  EXPECT_EQ(std::hash<SmallGuid>{}(folded), std::hash<SmallGuid>{}(direct));

  std::unordered_map<SmallGuid, int> byId;
  byId[folded] = 7;
  EXPECT_EQ(byId.at(read), 7);
}

TEST(SmallGuid, FoldsTheFourWordsOfAGuidByXor) {
  // Words 0x00112233 ^ 0x66774455 ^ 0xbbaa9988 ^ 0xffeeddcc = 0x22222222.
  EXPECT_EQ(SmallGuid(Guid(Guid::Bytes{0x33, 0x22, 0x11, 0x00, 0x55, 0x44, 0x77, 0x66, 0x88, 0x99, 0xaa, 0xbb, 0xcc,
                                       0xdd, 0xee, 0xff}))
                .Value(),
            0x22222222);
  // A negative fold keeps its sign bit.
  EXPECT_EQ(SmallGuid(Guid(Guid::Bytes{0, 0, 0, 0x80})).Value(), INT32_MIN);
  EXPECT_EQ(SmallGuid(Guid::Empty), SmallGuid::Empty);
  EXPECT_EQ(SmallGuid::Empty.Value(), 0);
}

TEST(SmallGuid, StoredFormIsAValueObject) {
  nlohmann::json json = SmallGuid(-42);
  EXPECT_EQ(json.dump(), R"({"value":-42})");
  // ordered_json is a different type from json, so the conversion must not be tied to either one.
  nlohmann::ordered_json ordered = SmallGuid(17);
  EXPECT_EQ(ordered.dump(), R"({"value":17})");
  EXPECT_EQ(ordered.get<SmallGuid>(), SmallGuid(17));
  // A missing "value" throws instead of leaving a zero, which would pass for SmallGuid::Empty.
  EXPECT_THROW(nlohmann::json::parse(R"({"id": 1})").get<SmallGuid>(), nlohmann::json::exception);
}

TEST(UniqueGuidRef, CreatesNonEmptyDistinctIdentifiers) {
  const UniqueGuidRef a = UniqueGuidRef::Create("North gate");
  // The name is the same on purpose: the two differ by Value alone.
  const UniqueGuidRef b = UniqueGuidRef::Create("North gate");
  EXPECT_FALSE(a.Value.IsEmpty());
  EXPECT_NE(a.Value, b.Value);
  EXPECT_EQ(a.FriendlyName, "North gate");
}

}  // namespace
