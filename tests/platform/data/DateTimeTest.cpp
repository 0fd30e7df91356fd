/*
 * Checks that DateTime turns moments into ISO 8601 text and back without losing a tick. A value
 * pairs UTC ticks, counted from the start of 1970, with an offset in minutes that changes the
 * written clock time but not the moment. Most tests are tables of text and expected ticks; the
 * local time test also switches the process time zone and puts it back at the end.
 */
#include "platform/data/DateTime.h"

#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

using platform::DateTime;

namespace {
constexpr int64_t Second = DateTime::TicksPerSecond;
}

TEST(DateTime, WritesSevenFractionalDigitsAndTheOffset) {
  struct Case {
    int64_t ticks;
    int offset;
    const char* text;
  };
  // The second and third rows lie in the same UTC second, 03:20:30: seven hours east reads
  // 10:20:30, and three and a half hours west reads 23:50:30 on the day before. The row with -1
  // needs rounding down, as rounding toward zero would land in 1970.
  const Case cases[] = {
      {0, 0, "1970-01-01T00:00:00.0000000+00:00"},
      {1714533630LL * Second + 1234567, 7 * 60, "2024-05-01T10:20:30.1234567+07:00"},
      {1714533630LL * Second, -(3 * 60 + 30), "2024-04-30T23:50:30.0000000-03:30"},
      {951782400LL * Second, 0, "2000-02-29T00:00:00.0000000+00:00"},
      {-1, 0, "1969-12-31T23:59:59.9999999+00:00"},
  };
  for (const Case& c : cases) {
    const DateTime value(c.ticks, c.offset);
    EXPECT_EQ(value.ToIso8601(), c.text);
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseIso8601(c.text, back)) << c.text;
    EXPECT_EQ(back.UtcTicks(), c.ticks) << c.text;
    EXPECT_EQ(back.OffsetMinutes(), c.offset) << c.text;
  }
}

TEST(DateTime, ReadsShorterAndLongerFractionsAndUtc) {
  struct Case {
    const char* text;
    int64_t ticks;
  };
  // A tick is the seventh decimal, so .5 is 5,000,000 ticks. Digits past the seventh are cut, not
  // rounded: .123456789 gives 1,234,567.
  const Case cases[] = {
      {"2024-05-01T03:20:30+00:00", 1714533630LL * Second},
      {"2024-05-01T03:20:30.5Z", 1714533630LL * Second + 5'000'000},
      {"2024-05-01T10:20:30.12+07:00", 1714533630LL * Second + 1'200'000},
      {"2024-05-01T10:20:30.123456789+07:00", 1714533630LL * Second + 1'234'567},
  };
  for (const Case& c : cases) {
    DateTime value;
    ASSERT_TRUE(DateTime::TryParseIso8601(c.text, value)) << c.text;
    EXPECT_EQ(value.UtcTicks(), c.ticks) << c.text;
  }
}

TEST(DateTime, RefusesWhatIsNotADateTime) {
  for (const char* text : {"", "2024-05-01", "2024-13-01T00:00:00Z", "2024-05-01T24:00:00Z", "2024-05-01T10:20:30.Z",
                           "2024-05-01T10:20:30+7:00", "2024-05-01T10:20:30+07:00x", "yesterday"}) {
    DateTime value;
    EXPECT_FALSE(DateTime::TryParseIso8601(text, value)) << text;
  }
}

TEST(DateTime, LocalTimesRoundTripThroughText) {
  const char* saved = std::getenv("TZ");
  // Copied at once, because the setenv calls below may invalidate the pointer from getenv.
  const std::string previous = saved != nullptr ? saved : "";
  struct Zone {
    const char* tz;
    int offset;
  };
  // POSIX zone strings need no zone database: "XYZ-7" is seven hours east of UTC.
  for (const Zone& zone : {Zone{"UTC0", 0}, Zone{"XYZ-7", 420}, Zone{"ABC+3:30", -210}}) {
    setenv("TZ", zone.tz, 1);
    // Makes the C library take up the changed TZ.
    tzset();
    const DateTime now = DateTime::Now();
    // POSIX counts west as positive, the reverse of OffsetMinutes: ABC+3:30 is 210 minutes west,
    // so -210.
    EXPECT_EQ(now.OffsetMinutes(), zone.offset) << zone.tz;
    DateTime back;
    ASSERT_TRUE(DateTime::TryParseIso8601(now.ToIso8601(), back));
    EXPECT_EQ(back, now);
    EXPECT_EQ(back.OffsetMinutes(), now.OffsetMinutes());
    // Without an offset the text is local time: the same wall clock as `now`.
    const std::string withoutOffset = now.ToIso8601().substr(0, 27);
    // The 27 characters kept are 19 for date and time, one dot and seven digits.
    ASSERT_TRUE(DateTime::TryParseIso8601(withoutOffset, back)) << withoutOffset;
    EXPECT_EQ(back, now) << zone.tz;
  }
  if (saved != nullptr) {
    setenv("TZ", previous.c_str(), 1);
  } else {
    // An empty TZ is not the same as none, so a variable that was unset is removed again.
    unsetenv("TZ");
  }
  tzset();
}

TEST(DateTime, MeasuresSecondsBetweenMoments) {
  const DateTime a(100 * Second, 0);
  EXPECT_DOUBLE_EQ(a.AddSeconds(90.5).SecondsSince(a), 90.5);
  EXPECT_DOUBLE_EQ(a.SecondsSince(a.AddSeconds(3)), -3.0);
  EXPECT_EQ(DateTime(0, 0).ToCompactText(), "19700101-000000");
}
