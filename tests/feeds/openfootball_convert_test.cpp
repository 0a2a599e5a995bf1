/*
 * Tests that openfootball match records become stored Match and Team values, with each table row
 * giving an input and its exact expected output. The helper opt turns a null C string into an
 * absent optional, so a row can stand for a field missing from the document. Kickoff text, group
 * labels and stage keys are checked on their own first. convert_of_match is then checked on a full
 * record, on score edge cases and on an empty record.
 */
#include "services/feeds/openfootball_convert.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <cstdint>

namespace kd {
namespace {

// A null pointer gives nullopt and any other pointer gives a string, so nullptr in a table means
// the field is absent.
std::optional<std::string> opt(const char* text) {
  return text ? std::optional<std::string>(text) : std::nullopt;
}

// date or time may be null for an absent field; utc is the exact text openfootball_kickoff_text
// must return.
struct KickoffCase {
  const char* date;
  const char* time;
  std::string utc;
};

// The offset is subtracted from the local clock. For example, "13:00 UTC-6" on 2026-06-11 is 13 +
// 6 = 19:00Z, and "20:00 UTC-4" gives 24:00, which rolls into 2026-06-12 00:00Z.
TEST(OpenfootballConvert, KickoffTexts) {
  // The rows pin these edge rules. A clock that cannot be read becomes 00:00, but a readable
  // offset still applies: "25:00 UTC-6" gives 06:00Z. A non-numeric or differently cased offset is
  // ignored and keeps local time, while an offset of 24 hours or more drops the whole time. A date
  // that is not numeric y-m-d is copied verbatim with T00:00:00Z, and so is an impossible day such
  // as 2026-02-30. Unpadded parts may borrow across months: "2026-6-1 00:30 UTC+1" gives
  // 2026-05-31T23:30Z.
  const KickoffCase cases[] = {
      {"2026-06-11", "13:00 UTC-6", "2026-06-11T19:00:00Z"},
      {"2026-06-11", "20:00 UTC-4", "2026-06-12T00:00:00Z"},
      {"2026-06-11", "13:00 UTC+5:30", "2026-06-11T07:30:00Z"},
      {"2026-06-11", "18:00", "2026-06-11T18:00:00Z"},
      {"2026-06-11", "13 UTC-6", "2026-06-11T19:00:00Z"},
      {"2026-06-11", "25:00 UTC-6", "2026-06-11T06:00:00Z"},
      {"2026-06-11", "13:00 GMT-6", "2026-06-11T13:00:00Z"},
      {"2026-06-11", "13:00 UTC+24", "2026-06-11T00:00:00Z"},
      {"2026-06-11", nullptr, "2026-06-11T00:00:00Z"},
      {"June 11", "13:00 UTC-6", "June 11T00:00:00Z"},
      {nullptr, "13:00 UTC-6", "T00:00:00Z"},
      // beyond the examples
      {" 2026-06-11 ", "13:00 UTC-6", "2026-06-11T19:00:00Z"},
      {"2026-6-1", "00:30 UTC+1", "2026-05-31T23:30:00Z"},
      {"2026-02-30", "13:00", "2026-02-30T00:00:00Z"},
      {"2026-06-11", "  13:00\t\tUTC-6  extra", "2026-06-11T19:00:00Z"},
      {"2026-06-11", "13:00\u3000UTC-6", "2026-06-11T19:00:00Z"},
      {"2026-06-11", "13:00 utc-6", "2026-06-11T19:00:00Z"},
      {"2026-06-11", "13:00 Utc-6", "2026-06-11T13:00:00Z"},
      {"2026-06-11", "13:00 UTC", "2026-06-11T13:00:00Z"},
      {"2026-06-11", "13:00 UTC-x", "2026-06-11T13:00:00Z"},
      {"2026-06-11", "13:00 UTC--6", "2026-06-11T19:00:00Z"},
      {"2026-06-11", "13:00 UTC-5:30", "2026-06-11T18:30:00Z"},
      {"2026-06-11", "13:00 UTC+23:59", "2026-06-10T13:01:00Z"},
      {"2026-06-11", "13:00 UTC+99999999", "2026-06-11T00:00:00Z"},
      {"2026-06-11", "+13:+05", "2026-06-11T13:05:00Z"},
      {"2026-06-11", "13:60", "2026-06-11T00:00:00Z"},
      {"2026-06-11", "-1:00", "2026-06-11T00:00:00Z"},
      {"2026-06-11", "13:", "2026-06-11T00:00:00Z"},
      {"2026-06-11", "13:05:59", "2026-06-11T13:05:00Z"},
      {"2026-06-11", "", "2026-06-11T00:00:00Z"},
  };
  for (const auto& c : cases) {
    // The trace writes "absent" for null fields, so a failing row can be told apart from one
    // holding empty text.
    SCOPED_TRACE(fmt::format("{} / {}", c.date ? c.date : "absent", c.time ? c.time : "absent"));
    EXPECT_EQ(openfootball_kickoff_text(opt(c.date), opt(c.time)), c.utc);
  }
}

// After outer whitespace is trimmed, including ideographic and no-break spaces, only one
// exact-case "Group " prefix is cut. So "Group  D" keeps " D" and "Group Group E" keeps "Group E".
TEST(OpenfootballConvert, GroupLabels) {
  EXPECT_EQ(normalize_group_label(std::nullopt), "");
  EXPECT_EQ(normalize_group_label("Group A"), "A");
  EXPECT_EQ(normalize_group_label(" Group B "), "B");
  EXPECT_EQ(normalize_group_label("group C"), "group C");
  EXPECT_EQ(normalize_group_label("Group  D"), " D");
  EXPECT_EQ(normalize_group_label("Group Group E"), "Group E");
  EXPECT_EQ(normalize_group_label("\u3000Group F\u00a0"), "F");
}

// Matching ignores case and treats hyphens like spaces; plural "Semi-finals" is still semi. Any
// round not recognised, including empty and absent ones, falls back to "group".
TEST(OpenfootballConvert, StagesByRound) {
  const std::pair<const char*, std::string_view> cases[] = {
      {"Semi-final", "semi"},
      {"Semi-finals", "semi"},
      {"Match for third place", "third_place"},
      {"Quarter-final", "quarter"},
      {"Round of 16", "round_of_16"},
      {"round-of-16", "round_of_16"},
      {"ROUND OF 32", "round_of_32"},
      {"Round-of-32", "round_of_32"},
      {"Final", "final"},
      {"Matchday 3", "group"},
      {"", "group"},
      {nullptr, "group"},
  };
  for (const auto& [round, key] : cases) {
    SCOPED_TRACE(round ? round : "absent");
    EXPECT_EQ(classify_stage(opt(round)), key);
  }
}

// Builds a record that sets only the two teams and the group label, since these are all
// collect_team_groups is given here.
OfMatch group_match(const char* team1, const char* team2, const char* group) {
  OfMatch of;
  of.team1 = opt(team1);
  of.team2 = opt(team2);
  of.group = opt(group);
  return of;
}

// Mexico is listed under A and then B and keeps A, so a team's first group wins. A null team, an
// unknown name such as Atlantis, and a match with no group label add no row. Rows come out sorted
// by code, and Turkey is stored under TUR with the name Türkiye.
TEST(OpenfootballConvert, TeamRowsFromGroupMatches) {
  OpenfootballDoc doc;
  doc.matches = {group_match("Mexico", "South Africa", "Group A"),
                 group_match("Mexico", "Atlantis", "Group B"),  // Mexico keeps A
                 group_match(nullptr, "Turkey", "Group D"),
                 group_match("Canada", "Brazil", nullptr),  // no label, no rows
                 group_match("Brazil", "Japan", "Group C")};
  auto rows = build_team_rows(collect_team_groups(doc));
  EXPECT_EQ(rows, (std::vector<Team>{{"BRA", "巴西", "Brazil", "C"},
                                     {"JPN", "日本", "Japan", "C"},
                                     {"MEX", "墨西哥", "Mexico", "A"},
                                     {"RSA", "南非", "South Africa", "A"},
                                     {"TUR", "土耳其", "Türkiye", "D"}}));
}

// With no num, index 0 gives id 1. The Beijing kickoff is UTC+8, so 19:00Z on 06-11 becomes 03:00
// on 06-12. The unknown away name is kept trimmed instead of being given a code. Only the first
// two full-time values count as the score, so the 5 is ignored.
TEST(OpenfootballConvert, OneMatch) {
  OfMatch of;
  of.round = "Matchday 1";
  of.date = "2026-06-11";
  of.time = "13:00 UTC-6";
  of.team1 = "Mexico";
  of.team2 = "  Atlantis ";
  of.score = OfScore{std::vector<std::int64_t>{2, 1, 5}};
  of.group = "Group A";
  of.ground = "Mexico City";
  Match m = convert_of_match(of, 0);
  EXPECT_EQ(m.id, 1);
  EXPECT_EQ(m.utc_kickoff, "2026-06-11T19:00:00Z");
  EXPECT_EQ(m.beijing_kickoff, "2026-06-12 03:00");
  EXPECT_EQ(m.stage, "group");
  EXPECT_EQ(m.group, "A");
  EXPECT_EQ(m.home, "MEX");
  EXPECT_EQ(m.away, "Atlantis");
  EXPECT_EQ(m.home_score, 2);
  EXPECT_EQ(m.away_score, 1);
  EXPECT_EQ(m.status, MatchStatus::Finished);
  EXPECT_EQ(m.venue, "Mexico City");

  // A num in the record overrides the index-based id.
  of.num = 73;
  EXPECT_EQ(convert_of_match(of, 0).id, 73);
}

// A score needs at least two full-time values, each in 0 to 999. Otherwise both scores stay absent
// and the match stays Scheduled. Index 4 gives id 5 in every row.
TEST(OpenfootballConvert, ScoresOnlyFromTwoFullTimeValues) {
  struct ScoreCase {
    std::optional<OfScore> score;
    std::optional<std::int64_t> home, away;
    MatchStatus status;
  };
  const ScoreCase cases[] = {
      {std::nullopt, std::nullopt, std::nullopt, MatchStatus::Scheduled},
      {OfScore{}, std::nullopt, std::nullopt, MatchStatus::Scheduled},
      {OfScore{std::vector<std::int64_t>{1}}, std::nullopt, std::nullopt, MatchStatus::Scheduled},
      {OfScore{std::vector<std::int64_t>{0, 0}}, 0, 0, MatchStatus::Finished},
      {OfScore{std::vector<std::int64_t>{999, 3}}, 999, 3, MatchStatus::Finished},
      // Scores no match can have are no scores.
      {OfScore{std::vector<std::int64_t>{INT64_MAX, 0}}, std::nullopt, std::nullopt,
       MatchStatus::Scheduled},
      {OfScore{std::vector<std::int64_t>{2, -1}}, std::nullopt, std::nullopt,
       MatchStatus::Scheduled},
      {OfScore{std::vector<std::int64_t>{1000, 0}}, std::nullopt, std::nullopt,
       MatchStatus::Scheduled},
  };
  for (const auto& c : cases) {
    OfMatch of;
    of.score = c.score;
    Match m = convert_of_match(of, 4);
    EXPECT_EQ(m.id, 5);
    EXPECT_EQ(m.home_score, c.home);
    EXPECT_EQ(m.away_score, c.away);
    EXPECT_EQ(m.status, c.status);
  }
}

// Index 9 gives id 10. The kickoff is built from the absent date as "T00:00:00Z", and the Beijing
// kickoff copies that text unchanged.
TEST(OpenfootballConvert, EmptyMatchGetsFallBacks) {
  Match m = convert_of_match(OfMatch{}, 9);
  EXPECT_EQ(m.id, 10);
  EXPECT_EQ(m.utc_kickoff, "T00:00:00Z");
  EXPECT_EQ(m.beijing_kickoff, "T00:00:00Z");
  EXPECT_EQ(m.stage, "group");
  EXPECT_EQ(m.group, "");
  EXPECT_EQ(m.home, "");
  EXPECT_EQ(m.away, "");
  EXPECT_EQ(m.venue, "");
}

}  // namespace
}  // namespace kd
