/*
 * Tests how kickoff texts are parsed into UTC instants, rendered as Beijing wall-clock text, and
 * checked against the Beijing calendar date of a given moment. The helper `at` builds each
 * expected instant from UTC calendar fields, and each test walks a table of texts against its
 * expected results. A naive text with no zone is read as UTC, so it lands eight hours later in
 * Beijing, the same as its Z form. Text that cannot be parsed yields nullopt from the parser, is
 * returned unchanged by `to_beijing_text`, and is never counted as today.
 */
#include "util/kickoff_time.h"

#include <gtest/gtest.h>

namespace kd {
namespace {

using namespace std::chrono;

// Fields are taken as UTC, so at(2026, 6, 12, 4, 0) is 12:00 on the 12th in Beijing.
UtcInstant at(int y, unsigned m, unsigned d, int h, int min, int s = 0) {
  return UtcInstant(sys_days(year{y} / month{m} / day{d}) + hours(h) + minutes(min) + seconds(s));
}

TEST(ParseKickoff, ReadsRfc3339AndTheThreeNaiveLayouts) {
  struct Case {
    std::string_view text;
    std::optional<UtcInstant> instant;
  };
  // Outer white space, including U+3000, is trimmed, and T, Z, t and z are matched without case. A
  // space may stand for T. Offsets need a colon, and digits beyond nanoseconds are cut off rather
  // than rounded. Hours-and-minutes with Z, or a naive hours-and-minutes after a space, is
  // refused, while one-digit fields are taken. Accepted instants run from 1678-01-01T00:00Z to
  // 2261-12-31T23:59:59Z in UTC. So +00:01 on the first day of 1678 is refused, because it falls
  // in 1677 once shifted.
  const Case cases[] = {
      {"2026-06-11T19:00:00Z", at(2026, 6, 11, 19, 0)},
      {"  2026-06-11T19:00:00Z \u3000", at(2026, 6, 11, 19, 0)},
      {"2026-06-11t19:00:00z", at(2026, 6, 11, 19, 0)},
      {"2026-06-11 19:00:00Z", at(2026, 6, 11, 19, 0)},
      {"2026-06-11T13:00:00-06:00", at(2026, 6, 11, 19, 0)},
      {"2026-06-12T03:00:00+08:00", at(2026, 6, 11, 19, 0)},
      {"2026-06-11T19:00:00.250Z", at(2026, 6, 11, 19, 0) + milliseconds(250)},
      {"2026-06-11T19:00:00.123456789123Z", at(2026, 6, 11, 19, 0) + nanoseconds(123456789)},
      {"2026-06-11T19:00:00", at(2026, 6, 11, 19, 0)},
      {"2026-06-11 19:00:00", at(2026, 6, 11, 19, 0)},
      {"2026-06-11T19:00", at(2026, 6, 11, 19, 0)},
      {"2026-6-1T9:05", at(2026, 6, 1, 9, 5)},
      {"2026-06-11 19:00", std::nullopt},
      {"2026-06-11", std::nullopt},
      {"2026-06-11T19:00:00+0800", std::nullopt},
      {"2026-06-11T19:00:00.Z", std::nullopt},
      {"2026-06-11T19:00Z", std::nullopt},
      {"2026-02-30T19:00:00Z", std::nullopt},
      {"2026-06-11T24:00:00Z", std::nullopt},
      {"2026-06-11T19:00:00Z trailing", std::nullopt},
      {"June 11T00:00:00Z", std::nullopt},
      {"1678-01-01T00:00:00Z", at(1678, 1, 1, 0, 0)},
      {"1678-01-01T00:00:00+00:01", std::nullopt},
      {"2261-12-31T23:59:59Z", at(2261, 12, 31, 23, 59, 59)},
      {"2262-01-01T00:00:00Z", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_kickoff(c.text), c.instant) << c.text;
}

// Seconds and fractions are cut off, not rounded: 19:00:59.999Z becomes 03:00. The eight hours can
// also carry across a year, so 16:00Z on 31 December becomes 00:00 on 1 January.
TEST(ToBeijingText, ShiftsByEightHoursAndDropsSeconds) {
  struct Case {
    std::string_view text;
    std::string_view beijing;
  };
  const Case cases[] = {
      {"2026-06-11T19:00:00Z", "2026-06-12 03:00"},
      {" 2026-06-11T19:00:00Z ", "2026-06-12 03:00"},
      {"2026-06-11T13:00:00-06:00", "2026-06-12 03:00"},
      {"2026-06-11T19:00:59.999Z", "2026-06-12 03:00"},
      {"2026-12-31T16:00:00Z", "2027-01-01 00:00"},
      {"2026-01-09T01:05:00Z", "2026-01-09 09:05"},
      {"1678-01-01T00:00:00Z", "1678-01-01 08:00"},
      {"2261-12-31T15:59:00Z", "2261-12-31 23:59"},
      {"2026-06-11 19:00:00", "2026-06-12 03:00"},
      {"2026-06-11T19:00", "2026-06-12 03:00"},
      // Unparsable texts come back as stored, untrimmed.
      {"2026-06-11 19:00", "2026-06-11 19:00"},
      {" 2026-06-11 ", " 2026-06-11 "},
      {"T00:00:00Z", "T00:00:00Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_beijing_text(c.text), c.beijing) << c.text;
}

// Both the kickoff and `now` are moved into Beijing dates before they are compared. In the
// last-but-one case, `now` is 20:00 on the 11th in Beijing, while the kickoff is 00:00 on the
// 12th, so the check fails.
TEST(IsTodayInBeijing, ComparesBeijingCalendarDates) {
  const auto beijing_12th_noon = at(2026, 6, 12, 4, 0);                         // 12:00 in Beijing
  EXPECT_TRUE(is_today_in_beijing("2026-06-11T16:00:00Z", beijing_12th_noon));  // 00:00 on the 12th
  EXPECT_TRUE(is_today_in_beijing("2026-06-12T15:59:00Z", beijing_12th_noon));  // 23:59 on the 12th
  EXPECT_FALSE(is_today_in_beijing("2026-06-12T16:00:00Z", beijing_12th_noon));
  EXPECT_FALSE(is_today_in_beijing("2026-06-11T15:59:59Z", beijing_12th_noon));
  EXPECT_FALSE(is_today_in_beijing("2026-06-11T16:00:00Z", at(2026, 6, 11, 12, 0)));
  EXPECT_FALSE(is_today_in_beijing("2026-06-12", beijing_12th_noon));
}

}  // namespace
}  // namespace kd
