/*
 * Converts an openfootball schedule document into team rows and match rows. Each kick-off is
 * rebuilt as UTC text from a date, a clock piece and an optional UTC offset, falling back to
 * midnight of the date text when the date or offset cannot be used. The stage comes from keywords
 * in the round name, and the group from the label without its prefix. Each team gets the first
 * group it is seen in, and a match gets scores and the finished state only when both full-time
 * numbers are plausible.
 */
#include "services/feeds/openfootball_convert.h"

#include <fmt/format.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <utility>

#include "models/score.h"
#include "models/stage.h"
#include "services/tournament/team_table.h"
#include "util/decimal.h"
#include "util/kickoff_time.h"
#include "util/text.h"
#include "util/utf8.h"

namespace kd {

namespace {

using namespace std::chrono;

// One second short of a day, so an offset of a full day or more is rejected.
constexpr std::int64_t MAX_OFFSET_SECS = 86399;

// Bytes of the UTF-8 character that begins the text (1 for a byte that begins none).
std::size_t first_char_length(std::string_view text) {
  auto c = first_char(text);
  // Stepping one byte over an undecodable byte keeps split_white_space moving forward.
  return c ? c->length : 1;
}

bool is_white_space_char(std::string_view character) { return trim_white_space(character).empty(); }

// The pieces of a text between runs of white space.
std::vector<std::string_view> split_white_space(std::string_view text) {
  std::vector<std::string_view> pieces;
  std::size_t start = 0;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t length = first_char_length(text.substr(at));
    // For "13:00  UTC-6" the pieces are "13:00" and "UTC-6". Leading, trailing and repeated white
    // space yields no empty piece.
    if (is_white_space_char(text.substr(at, length))) {
      if (at > start) pieces.push_back(text.substr(start, at - start));
      start = at + length;
    }
    at += length;
  }
  if (start < text.size()) pieces.push_back(text.substr(start));
  return pieces;
}

// The part before the first ':' and the part after it up to the next ':' ("0" when absent).
std::pair<std::string_view, std::string_view> split_colon_pair(std::string_view text) {
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos) return {text, "0"};
  std::string_view rest = text.substr(colon + 1);
  // For "5:30" this gives "5" and "30", for "5:30:15" the seconds are dropped, and for "5" the
  // minute is "0".
  return {text.substr(0, colon), rest.substr(0, rest.find(':'))};
}

// "%Y-%m-%d" matching the whole text.
std::optional<sys_days> parse_date(std::string_view text) {
  auto digits = [&text](std::size_t min, std::size_t max) -> std::optional<unsigned> {
    std::size_t count = 0;
    unsigned value = 0;
    // Reads at most max digits and fails under min, so a one-digit month or day passes. A
    // five-digit year fails, because the dash check then meets a digit.
    while (count < max && count < text.size() && text[count] >= '0' && text[count] <= '9') {
      value = value * 10 + static_cast<unsigned>(text[count] - '0');
      ++count;
    }
    if (count < min) return std::nullopt;
    text.remove_prefix(count);
    return value;
  };
  auto dash = [&text] {
    if (text.empty() || text.front() != '-') return false;
    text.remove_prefix(1);
    return true;
  };
  auto y = digits(4, 4);
  if (!y || !dash()) return std::nullopt;
  auto m = digits(1, 2);
  if (!m || !dash()) return std::nullopt;
  auto d = digits(1, 2);
  if (!d || !text.empty()) return std::nullopt;
  year_month_day date{year{static_cast<int>(*y)}, month{*m}, day{*d}};
  if (!date.ok()) return std::nullopt;
  return sys_days(date);
}

// The clock piece "13:00" (or "13") as time of day; 00:00 when it cannot be read.
seconds parse_clock(std::string_view clock) {
  auto [hour_text, minute_text] = split_colon_pair(clock);
  auto hour = parse_decimal<std::uint32_t>(hour_text);
  auto minute = parse_decimal<std::uint32_t>(minute_text);
  // An hour past 23 or a minute past 59 gives midnight rather than rolling into the next day.
  if (!hour || !minute || *hour >= 24 || *minute >= 60) return seconds(0);
  return hours(*hour) + minutes(*minute);
}

// Seconds east of UTC of a zone piece such as "UTC-6" or "UTC+5:30"; 0 when it is no such zone.
std::int64_t parse_zone_offset(std::optional<std::string_view> zone) {
  if (!zone) return 0;
  // Only the "UTC" or "utc" prefix counts; mixed case such as "Utc" gives 0.
  if (!zone->starts_with("UTC") && !zone->starts_with("utc")) return 0;
  std::string_view rest = zone->substr(3);
  if (rest.empty()) return 0;
  const bool negative = rest.front() == '-';
  // The sign comes from the first character only, and then all leading signs are dropped, so
  // "UTC+-5" reads as +5. "UTC-5:30" gives -(5*3600 + 30*60) = -19800.
  rest.remove_prefix(std::min(rest.find_first_not_of("+-"), rest.size()));
  auto [hour_text, minute_text] = split_colon_pair(rest);
  auto hour = parse_decimal<std::int32_t>(hour_text);
  auto minute = parse_decimal<std::int32_t>(minute_text);
  if (!hour || !minute) return 0;
  std::int64_t offset = std::int64_t{*hour} * 3600 + std::int64_t{*minute} * 60;
  return negative ? -offset : offset;
}

std::string format_utc(sys_seconds instant) {
  auto date = floor<days>(instant);
  year_month_day ymd(date);
  hh_mm_ss time(instant - date);
  return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}Z", static_cast<int>(ymd.year()),
                     static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                     time.hours().count(), time.minutes().count(), time.seconds().count());
}

// Matched in order and the first hit wins. "semi-final" contains both "semi" and "final", so
// "final" must stay last. A round with no marker is a group match.
constexpr std::array<std::pair<std::string_view, std::string_view>, 8> STAGE_MARKERS{{
    {"third", stage::THIRD_PLACE},
    {"semi", stage::SEMI},
    {"quarter", stage::QUARTER},
    {"round of 16", stage::ROUND_OF_16},
    {"round-of-16", stage::ROUND_OF_16},
    {"round of 32", stage::ROUND_OF_32},
    {"round-of-32", stage::ROUND_OF_32},
    {"final", stage::FINAL},
}};

}  // namespace

std::string midnight_kickoff_text(std::string_view date) {
  return fmt::format("{}T00:00:00Z", trim_white_space(date));
}

std::string openfootball_kickoff_text(const std::optional<std::string>& date,
                                      const std::optional<std::string>& time) {
  const std::string_view date_text = date ? trim_white_space(*date) : std::string_view();
  auto day = parse_date(date_text);
  // A date that does not parse is kept as written with a midnight time appended, so the result
  // need not be a readable instant.
  if (!day) return midnight_kickoff_text(date_text);
  auto pieces = split_white_space(time ? std::string_view(*time) : std::string_view());
  seconds clock = parse_clock(pieces.empty() ? std::string_view("00:00") : pieces[0]);
  std::int64_t offset =
      parse_zone_offset(pieces.size() > 1 ? std::optional(pieces[1]) : std::nullopt);
  if (offset < -MAX_OFFSET_SECS || offset > MAX_OFFSET_SECS) {
    return midnight_kickoff_text(date_text);
  }
  // The offset is seconds east of UTC, so it is subtracted: "13:00 UTC-6" becomes 19:00Z on the
  // same date.
  return format_utc(*day + clock - seconds(offset));
}

std::string normalize_group_label(const std::optional<std::string>& group) {
  if (!group) return "";
  std::string_view label = trim_white_space(*group);
  // Only the exact prefix "Group " is removed, so "Group A" becomes "A" while "group A" stays as
  // it is.
  if (label.starts_with("Group ")) label.remove_prefix(6);
  return std::string(label);
}

std::string_view classify_stage(const std::optional<std::string>& round) {
  const std::string lower = ascii_lower(round.value_or(""));
  for (const auto& [marker, key] : STAGE_MARKERS) {
    if (lower.find(marker) != std::string::npos) return key;
  }
  return stage::GROUP;
}

TeamGroups collect_team_groups(const OpenfootballDoc& doc) {
  TeamGroups groups;
  for (const OfMatch& of : doc.matches) {
    std::string label = normalize_group_label(of.group);
    if (label.empty()) continue;
    for (const auto* team : {&of.team1, &of.team2}) {
      if (!*team) continue;
      // try_emplace keeps the first group a team appears in. Names the team table cannot resolve
      // are left out.
      if (auto code = lookup_team_code(**team)) groups.try_emplace(std::move(*code), label);
    }
  }
  return groups;
}

std::vector<Team> build_team_rows(const TeamGroups& groups) {
  std::vector<Team> rows;
  rows.reserve(groups.size());
  for (const auto& [group_code, label] : groups) {
    Team team;
    team.code = ascii_upper(trim_white_space(group_code));
    // The Chinese name falls back to the code, and the English name stays the code when TEAM_TABLE
    // has no row for it.
    team.name_zh = lookup_team_name_zh(team.code).value_or(team.code);
    team.name_en = team.code;
    for (const TeamTableRow& row : TEAM_TABLE) {
      if (row.code == team.code) {
        team.name_en = row.name_en;
        break;
      }
    }
    team.group = label;
    rows.push_back(std::move(team));
  }
  return rows;
}

Match convert_of_match(const OfMatch& of, std::size_t position) {
  Match match;
  // Without a feed number the id is the 1-based position in the document, so the third entry gets
  // 3.
  match.id = of.num.value_or(static_cast<std::int64_t>(position) + 1);
  match.utc_kickoff = openfootball_kickoff_text(of.date, of.time);
  match.beijing_kickoff = to_beijing_text(match.utc_kickoff);
  match.stage = classify_stage(of.round);
  match.group = normalize_group_label(of.group);
  match.home = resolve_team_code(of.team1.value_or(""));
  match.away = resolve_team_code(of.team2.value_or(""));
  // Both full-time numbers must be present and plausible. Otherwise the match keeps no scores and
  // its default status.
  if (of.score && of.score->ft && of.score->ft->size() >= 2 &&
      is_plausible_score((*of.score->ft)[0]) && is_plausible_score((*of.score->ft)[1])) {
    match.home_score = (*of.score->ft)[0];
    match.away_score = (*of.score->ft)[1];
    match.status = MatchStatus::Finished;
  }
  match.venue = of.ground.value_or("");
  return match;
}

ConvertedSchedule convert_openfootball_doc(const OpenfootballDoc& doc) {
  ConvertedSchedule schedule;
  schedule.teams = build_team_rows(collect_team_groups(doc));
  schedule.matches.reserve(doc.matches.size());
  for (std::size_t i = 0; i < doc.matches.size(); ++i) {
    schedule.matches.push_back(convert_of_match(doc.matches[i], i));
  }
  return schedule;
}

}  // namespace kd
