/*
 * Converts between UTC ticks of 100 ns and ISO 8601 text with an offset. Calendar arithmetic is
 * done here on whole days, while the system's time zone data is asked only for offsets. Writing
 * shifts the ticks by the offset and splits them into days, seconds and fraction; parsing runs the
 * same steps backwards. Divisions of signed times go through FloorDiv, so moments before 1970
 * split correctly too.
 */
#include "platform/data/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>

#include <fmt/format.h>

namespace platform {
namespace {

// Days from 1970-01-01 to the civil date (proleptic Gregorian), and back.
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so January and February belong to the year before and a leap day
  // falls at the year's end.
  y -= m <= 2;
  // An era is 400 years or 146097 days. The shift by 399 rounds negative years down: year -1 lies
  // in era -1 with yoe 399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  // The -3 wraps as unsigned and the sum wraps back, so March gives 0. For 1970-01-01, y is 1969,
  // yoe 369, doy 306 and doe 135080; 4 * 146097 + 135080 - 719468 is 0.
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

void CivilFromDays(int64_t z, int64_t& y, unsigned& m, unsigned& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  // The leap days are taken out before dividing by 365. Day 0 has doe 135080, which gives (135080
  // - 92 + 3) / 365 = 369.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  // Counts months from March: doy 306 gives mp 10, which becomes January, and the year then moves
  // on by one.
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

// Rounds towards minus infinity, where plain division rounds towards zero: -1 by 86400 is -1, not
// 0.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

int LocalOffsetMinutesAt(int64_t utcSeconds) {
  const auto t = static_cast<std::time_t>(utcSeconds);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_gmtoff is in seconds east of UTC, so +07:00 is 25200 and gives 420.
  return static_cast<int>(local.tm_gmtoff / 60);
}

// Offset of local wall-clock time `localSeconds` (seconds since the epoch as if it were UTC).
int LocalOffsetMinutesForWallClock(int64_t localSeconds) {
  // Guess with the offset at that instant taken as UTC, then correct once.
  int offset = LocalOffsetMinutesAt(localSeconds);
  // The second lookup matters near a change of offset, where the first guess may fall on the wrong
  // side.
  offset = LocalOffsetMinutesAt(localSeconds - offset * 60);
  return offset;
}

bool ReadDigits(std::string_view text, size_t& pos, size_t count, int64_t& value) {
  if (pos + count > text.size()) return false;
  value = 0;
  for (size_t i = 0; i < count; ++i) {
    const char c = text[pos + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  // The position moves only on success; a failed read leaves it where it was.
  pos += count;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

}  // namespace

DateTime DateTime::Now() {
  const auto now = std::chrono::system_clock::now().time_since_epoch();
  return FromUtcTicks(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() / 100);
}

DateTime DateTime::FromUtcTicks(int64_t ticks) {
  return DateTime(ticks, LocalOffsetMinutesAt(FloorDiv(ticks, TicksPerSecond)));
}

DateTime DateTime::AddSeconds(double seconds) const {
  // The offset is carried over, not looked up again, even when the sum crosses a daylight saving
  // change.
  return DateTime(utcTicks + static_cast<int64_t>(std::llround(seconds * TicksPerSecond)), offset);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  // The subtraction is done on integers, because present-day tick counts exceed the 2^53 that a
  // double holds exactly.
  return static_cast<double>(utcTicks - earlier.utcTicks) / TicksPerSecond;
}

std::string DateTime::ToIso8601() const {
  const int64_t local = utcTicks + static_cast<int64_t>(offset) * 60 * TicksPerSecond;
  const int64_t seconds = FloorDiv(local, TicksPerSecond);
  // Never negative, thanks to the floor: at tick -1 and offset 0, seconds is -1 and fraction
  // 9999999, which prints 1969-12-31T23:59:59.9999999+00:00.
  const int64_t fraction = local - seconds * TicksPerSecond;
  const int64_t days = FloorDiv(seconds, 86400);
  const int64_t secondOfDay = seconds - days * 86400;
  int64_t year = 0;
  unsigned month = 0;
  unsigned day = 0;
  CivilFromDays(days, year, month, day);
  // The sign is printed apart from the digits, so -90 becomes -01:30.
  const int absOffset = offset < 0 ? -offset : offset;
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}.{:07}{}{:02}:{:02}", year, month, day, secondOfDay / 3600,
                     secondOfDay / 60 % 60, secondOfDay % 60, fraction, offset < 0 ? '-' : '+', absOffset / 60,
                     absOffset % 60);
}

std::string DateTime::ToCompactText() const {
  const std::string iso = ToIso8601();
  // yyyy-MM-ddTHH:mm:ss → yyyyMMdd-HHmmss
  return iso.substr(0, 4) + iso.substr(5, 2) + iso.substr(8, 2) + "-" + iso.substr(11, 2) + iso.substr(14, 2) +
         iso.substr(17, 2);
}

bool DateTime::TryParseIso8601(std::string_view text, DateTime& out) {
  size_t pos = 0;
  int64_t year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  if (!ReadDigits(text, pos, 4, year) || !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, month) ||
      !Expect(text, pos, '-') || !ReadDigits(text, pos, 2, day) || !Expect(text, pos, 'T') ||
      !ReadDigits(text, pos, 2, hour) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, minute) ||
      !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, second)) {
    return false;
  }
  // A second of 60 is let through and carries into the next minute by the arithmetic below.
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) return false;
  int64_t fraction = 0;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    int digits = 0;
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
      if (digits < 7) fraction = fraction * 10 + (text[pos] - '0');
      ++digits;
      ++pos;
    }
    if (digits == 0) return false;
    // Pads to seven digits, so ".5" becomes 5000000 ticks.
    for (int i = digits; i < 7; ++i) fraction *= 10;
  }
  const int64_t wallSeconds = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
                              hour * 3600 + minute * 60 + second;
  int offsetMinutes = 0;
  if (pos == text.size()) {
    offsetMinutes = LocalOffsetMinutesForWallClock(wallSeconds);
  } else if (text[pos] == 'Z' && pos + 1 == text.size()) {
    offsetMinutes = 0;
  } else if (text[pos] == '+' || text[pos] == '-') {
    const bool negative = text[pos] == '-';
    ++pos;
    int64_t offsetHours = 0, offsetMins = 0;
    if (!ReadDigits(text, pos, 2, offsetHours) || !Expect(text, pos, ':') || !ReadDigits(text, pos, 2, offsetMins) ||
        pos != text.size() || offsetHours > 14 || offsetMins > 59) {
      return false;
    }
    // The sign applies to hours and minutes together, so "-00:30" is -30.
    offsetMinutes = static_cast<int>(offsetHours * 60 + offsetMins) * (negative ? -1 : 1);
  } else {
    return false;
  }
  // Local time is UTC plus the offset, so the offset is subtracted: 10:20:30+07:00 is 03:20:30
  // UTC. A failed parse never gets here and leaves out untouched.
  out = DateTime((wallSeconds - offsetMinutes * 60) * TicksPerSecond + fraction, offsetMinutes);
  return true;
}

}  // namespace platform
