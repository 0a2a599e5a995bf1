/*
 * Turns kick-off texts into UTC instants and shows or compares them in Beijing time. parse_kickoff
 * tries the RFC 3339 reader first and then each naive layout in order; each reader fills a
 * WallClock through Cursor's readers and ends in to_instant, which checks the date and time ranges
 * and applies the offset. to_beijing_text and is_today_in_beijing both parse first and then shift
 * the instant by the fixed eight hours before taking a date or time.
 */
#include "util/kickoff_time.h"

#include "util/text.h"

namespace kd {

namespace {

using namespace std::chrono;

// Fields as read from the text, not yet checked; to_instant validates them together.
struct WallClock {
  int year = 0;
  unsigned month = 0;
  unsigned day = 0;
  int hour = 0;
  int minute = 0;
  int second = 0;
  std::int64_t nanos = 0;
};

// Reads a text left to right; every reader consumes only on success.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : text_(text) {}

  bool done() const { return text_.empty(); }

  bool literal(char c) {
    if (text_.empty() || text_.front() != c) return false;
    text_.remove_prefix(1);
    return true;
  }

  // One of the characters, which is returned.
  std::optional<char> one_of(std::string_view choices) {
    if (text_.empty() || choices.find(text_.front()) == std::string_view::npos) return std::nullopt;
    char c = text_.front();
    text_.remove_prefix(1);
    return c;
  }

  // A decimal number of min_digits to max_digits digits.
  std::optional<int> number(std::size_t min_digits, std::size_t max_digits) {
    std::size_t count = 0;
    int value = 0;
    while (count < max_digits && count < text_.size() && is_digit(text_[count])) {
      value = value * 10 + (text_[count] - '0');
      ++count;
    }
    // On failure nothing is consumed: number(2, 2) on "7:" fails and leaves "7:" in place for no
    // other reader to misread.
    if (count < min_digits) return std::nullopt;
    text_.remove_prefix(count);
    return value;
  }

  // The digits of a fraction of a second as nanoseconds; digits past the ninth are dropped.
  std::optional<std::int64_t> fraction() {
    std::size_t count = 0;
    std::int64_t nanos = 0;
    while (count < text_.size() && is_digit(text_[count])) {
      if (count < 9) nanos = nanos * 10 + (text_[count] - '0');
      ++count;
    }
    if (count == 0) return std::nullopt;
    // Short fractions are scaled up to nine digits: ".5" reads 5, then eight multiplications by 10
    // give 500000000 ns.
    for (std::size_t i = count; i < 9; ++i) nanos *= 10;
    text_.remove_prefix(count);
    return nanos;
  }

 private:
  static bool is_digit(char c) { return c >= '0' && c <= '9'; }
  std::string_view text_;
};

// The instant of a wall-clock time that lies `offset` east of UTC.
std::optional<UtcInstant> to_instant(const WallClock& clock, seconds offset) {
  year_month_day date{year{clock.year}, month{clock.month}, day{clock.day}};
  // ok() refuses impossible dates such as February 30; a second of 60 is refused too.
  if (!date.ok() || clock.hour > 23 || clock.minute > 59 || clock.second > 59) return std::nullopt;
  // Subtracting the offset turns local time into UTC: 20:00 at +08:00 becomes 12:00 UTC.
  auto utc =
      sys_days(date) + hours(clock.hour) + minutes(clock.minute) + seconds(clock.second) - offset;
  // Whole years inside what nanoseconds since 1970 can hold, with room for offsets and windows.
  constexpr sys_days earliest = year{1678} / January / 1;
  constexpr sys_days end = year{2262} / January / 1;
  if (utc < earliest || utc >= end) return std::nullopt;
  return UtcInstant(utc) + nanoseconds(clock.nanos);
}

std::optional<UtcInstant> parse_rfc3339(std::string_view text) {
  Cursor in(text);
  WallClock clock;
  auto year_value = in.number(4, 4);
  if (!year_value || !in.literal('-')) return std::nullopt;
  auto month_value = in.number(2, 2);
  if (!month_value || !in.literal('-')) return std::nullopt;
  auto day_value = in.number(2, 2);
  // The date and time may be split by T, t or a space.
  if (!day_value || !in.one_of("Tt ")) return std::nullopt;
  auto hour_value = in.number(2, 2);
  if (!hour_value || !in.literal(':')) return std::nullopt;
  auto minute_value = in.number(2, 2);
  if (!minute_value || !in.literal(':')) return std::nullopt;
  auto second_value = in.number(2, 2);
  if (!second_value) return std::nullopt;
  if (in.literal('.')) {
    auto nanos = in.fraction();
    if (!nanos) return std::nullopt;
    clock.nanos = *nanos;
  }
  seconds offset{0};
  // Without Z an offset of the form +HH:MM or -HH:MM is required, so a text ending at its seconds
  // fails here and is left to the naive layouts.
  if (!in.one_of("Zz")) {
    auto sign = in.one_of("+-");
    if (!sign) return std::nullopt;
    auto offset_hours = in.number(2, 2);
    if (!offset_hours || !in.literal(':')) return std::nullopt;
    auto offset_minutes = in.number(2, 2);
    if (!offset_minutes || *offset_hours > 23 || *offset_minutes > 59) return std::nullopt;
    offset = hours(*offset_hours) + minutes(*offset_minutes);
    if (*sign == '-') offset = -offset;
  }
  // Anything left over, such as a trailing word, fails the whole reading.
  if (!in.done()) return std::nullopt;
  clock.year = *year_value;
  clock.month = static_cast<unsigned>(*month_value);
  clock.day = static_cast<unsigned>(*day_value);
  clock.hour = *hour_value;
  clock.minute = *minute_value;
  clock.second = *second_value;
  return to_instant(clock, offset);
}

// A whole-text match of one strftime-style layout; missing fields are 0.
std::optional<UtcInstant> parse_naive(std::string_view text, std::string_view layout) {
  Cursor in(text);
  WallClock clock;
  for (std::size_t i = 0; i < layout.size(); ++i) {
    if (layout[i] != '%') {
      if (!in.literal(layout[i])) return std::nullopt;
      continue;
    }
    char field = layout[++i];
    // The year takes exactly four digits and every other field one or two, so "2024-3-5 9:00:00"
    // matches the space layout.
    auto value = field == 'Y' ? in.number(4, 4) : in.number(1, 2);
    if (!value) return std::nullopt;
    switch (field) {
      case 'Y': clock.year = *value; break;
      case 'm': clock.month = static_cast<unsigned>(*value); break;
      case 'd': clock.day = static_cast<unsigned>(*value); break;
      case 'H': clock.hour = *value; break;
      case 'M': clock.minute = *value; break;
      case 'S': clock.second = *value; break;
      default: return std::nullopt;
    }
  }
  if (!in.done()) return std::nullopt;
  return to_instant(clock, seconds(0));
}

// Shifts by eight hours and rounds down to whole days: 16:30 UTC falls on the next day in Beijing,
// at 00:30.
sys_days beijing_date(UtcInstant instant) {
  return floor<days>(instant + seconds(BEIJING_OFFSET_SECS));
}

}  // namespace

UtcInstant utc_now() { return time_point_cast<nanoseconds>(system_clock::now()); }

std::optional<UtcInstant> parse_kickoff(std::string_view text) {
  std::string_view trimmed = trim_white_space(text);
  if (auto instant = parse_rfc3339(trimmed)) return instant;
  // The first layout that accepts the whole trimmed text wins.
  for (std::string_view layout : NAIVE_KICKOFF_FORMATS) {
    if (auto instant = parse_naive(trimmed, layout)) return instant;
  }
  return std::nullopt;
}

std::string to_beijing_text(std::string_view text) {
  auto instant = parse_kickoff(text);
  if (!instant) return std::string(text);
  // Rounded down to the minute, so seconds are dropped rather than rounded: 12:00:59 UTC shows as
  // 20:00.
  auto local = floor<minutes>(*instant + seconds(BEIJING_OFFSET_SECS));
  auto date = floor<days>(local);
  year_month_day ymd(date);
  hh_mm_ss time(local - date);
  // Written by hand: every match read from the store goes through here, and the parsed range
  // keeps the year at four digits.
  std::string out = "0000-00-00 00:00";
  // Writes the digits right to left, ending just before `end`, over the template's zeros; month 3
  // at end 7 sets only index 6, giving "03", and a value of 0 writes nothing.
  auto put = [&out](std::size_t end, unsigned value) {
    for (std::size_t i = end; value != 0; value /= 10)
      out[--i] = static_cast<char>('0' + value % 10);
  };
  put(4, static_cast<unsigned>(static_cast<int>(ymd.year())));
  put(7, static_cast<unsigned>(ymd.month()));
  put(10, static_cast<unsigned>(ymd.day()));
  put(13, static_cast<unsigned>(time.hours().count()));
  put(16, static_cast<unsigned>(time.minutes().count()));
  return out;
}

bool is_today_in_beijing(std::string_view text, UtcInstant now) {
  auto instant = parse_kickoff(text);
  return instant && beijing_date(*instant) == beijing_date(now);
}

// Reads the system clock once per call.
bool is_today_in_beijing(std::string_view text) { return is_today_in_beijing(text, utc_now()); }

}  // namespace kd
