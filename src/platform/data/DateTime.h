#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

// A moment with the local offset it was seen in, to 100 ns: what saved texts
// store as ISO 8601 ("2024-05-01T10:20:30.1234567+07:00").
class DateTime {
 public:
  static constexpr int64_t TicksPerSecond = 10'000'000;

  DateTime() = default;
  // `ticks` counts 100 ns since 1970-01-01T00:00:00Z.
  DateTime(int64_t ticks, int offsetMinutes) : utcTicks(ticks), offset(offsetMinutes) {}

  // Now, in the machine's local time zone.
  static DateTime Now();
  // A UTC moment seen in the local time zone of that moment.
  static DateTime FromUtcTicks(int64_t ticks);

  int64_t UtcTicks() const { return utcTicks; }
  int OffsetMinutes() const { return offset; }
  DateTime AddSeconds(double seconds) const;
  // Seconds from `earlier` to this moment (negative when `earlier` is later).
  double SecondsSince(const DateTime& earlier) const;

  // Always seven fractional digits and the offset.
  std::string ToIso8601() const;
  // Reads 0 to 7 fractional digits (more are cut), an offset "+hh:mm", "-hh:mm"
  // or "Z"; without an offset the text is taken as local time.
  static bool TryParseIso8601(std::string_view text, DateTime& out);
  // "20240501-102030", for file names.
  std::string ToCompactText() const;

  // Two values are the same moment when their UTC ticks match.
  friend bool operator==(const DateTime& a, const DateTime& b) { return a.utcTicks == b.utcTicks; }
  friend bool operator<(const DateTime& a, const DateTime& b) { return a.utcTicks < b.utcTicks; }

 private:
  int64_t utcTicks = 0;
  int offset = 0;
};

}  // namespace platform
