/*
 * Imports a finished tournament document and compares the store's standings and bracket with
 * values rebuilt directly from the document's JSON. Team names are turned into codes, and local
 * kickoffs with a UTC offset are turned into stored UTC text. Each match is then compared field by
 * field.
 */
#include <fmt/chrono.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <tuple>

#include "services/tournament/bracket.h"
#include "services/tournament/standings.h"
#include "services/tournament/team_table.h"
#include "support/openfootball_import.h"
#include "support/test_store.h"

namespace kd {
namespace {

using nlohmann::json;

constexpr const char* FINAL_DOCUMENT = "openfootball/worldcup-2026-final.json";

// An unknown name fails the test but still returns the name itself, so the comparison goes on and
// shows where it differs.
std::string code_of(const json& name) {
  auto code = lookup_team_code(name.get<std::string>());
  EXPECT_TRUE(code) << name;
  return code.value_or(name.get<std::string>());
}

// "2026-06-11" and "13:00 UTC-6" as the stored UTC text.
std::string utc_kickoff(const std::string& date, const std::string& time) {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, offset = 0;
  EXPECT_EQ(std::sscanf(date.c_str(), "%d-%d-%d", &year, &month, &day), 3) << date;
  // %d also reads the sign, so "UTC-6" gives an offset of -6.
  EXPECT_EQ(std::sscanf(time.c_str(), "%d:%d UTC%d", &hour, &minute, &offset), 3) << time;
  std::chrono::sys_days days = std::chrono::year(year) / month / day;
  // Subtracting the offset gives UTC: 13:00 at UTC-6 is 13 - (-6) = 19:00, so 2026-06-11 gives
  // 2026-06-11T19:00:00Z. An hour of 24 or more rolls into the next day through the sys_days
  // arithmetic.
  auto instant = days + std::chrono::hours(hour - offset) + std::chrono::minutes(minute);
  return fmt::format("{:%Y-%m-%dT%H:%M:%SZ}", std::chrono::sys_seconds(instant));
}

// The group tables tallied straight from the document's JSON.
std::vector<GroupStanding> tally_document_groups(const json& document) {
  // The outer key is the group letter and the inner key the team code, so each team gets one row
  // in its group.
  std::map<std::string, std::map<std::string, Standing>> groups;
  for (const json& entry : document["matches"]) {
    if (!entry.contains("group")) continue;
    // Drops the leading "Group ", so "Group A" becomes "A".
    std::string group = entry["group"].get<std::string>().substr(std::string("Group ").size());
    const json& ft = entry["score"]["ft"];
    std::int64_t home_goals = ft[0], away_goals = ft[1];
    // Each result is counted once from each side, with the goals swapped for the second team.
    for (auto [name, scored, conceded] : {std::tuple(entry["team1"], home_goals, away_goals),
                                          std::tuple(entry["team2"], away_goals, home_goals)}) {
      Standing& row = groups[group][code_of(name)];
      row.team_code = code_of(name);
      row.played++;
      row.gf += scored;
      row.ga += conceded;
      row.gd = row.gf - row.ga;
      if (scored > conceded) row.win++;
      if (scored == conceded) row.draw++;
      if (scored < conceded) row.loss++;
      // Points are rebuilt after every match: 3 per win and 1 per draw.
      row.points = 3 * row.win + row.draw;
    }
  }
  std::vector<GroupStanding> tables;
  for (auto& [group, rows] : groups) {
    GroupStanding table{.group = group};
    for (auto& [code, row] : rows) table.rows.push_back(row);
    // Sorts by more points, then better goal difference, then more goals scored, then team code
    // ascending. Negating the numbers lets one tuple compare ascending. For example, two teams on
    // 6 points and +2 are split by goals scored, so 5 comes before 4.
    std::ranges::sort(table.rows, [](const Standing& a, const Standing& b) {
      return std::tuple(-a.points, -a.gd, -a.gf, a.team_code) <
             std::tuple(-b.points, -b.gd, -b.gf, b.team_code);
    });
    tables.push_back(std::move(table));
  }
  return tables;
}

// Field order sets the defaulted comparison, so sorting puts matches in kickoff order and breaks
// ties by match number.
struct KnockoutMatch {
  std::string kickoff;
  std::int64_t id;
  std::string home;
  std::string away;
  std::int64_t home_goals;
  std::int64_t away_goals;
  auto operator<=>(const KnockoutMatch&) const = default;
};

TEST(FinalDocument, StandingsAreTheTallyOfEveryGroupResult) {
  const json document = json::parse(test::read_fixture(FINAL_DOCUMENT));
  test::TestStore store;
  test::import_openfootball_fixture(store.state(), FINAL_DOCUMENT);

  auto standings = build_standings(store.state());
  ASSERT_TRUE(standings.has_value());
  auto expected = tally_document_groups(document);
  // Twelve groups are required, so an empty or partial tally cannot pass the equality below.
  ASSERT_EQ(expected.size(), 12u);
  EXPECT_EQ(*standings, expected);
  for (const auto& table : *standings) {
    EXPECT_EQ(table.rows.size(), 4u) << table.group;
    // Every group has four teams that played three matches each.
    for (const auto& row : table.rows) EXPECT_EQ(row.played, 3) << row.team_code;
  }
}

TEST(FinalDocument, BracketHoldsEveryKnockoutMatchByRoundInKickoffOrder) {
  // Maps document round names to stored stage keys; at() throws on any other name, so an
  // unexpected round stops the test.
  const std::map<std::string, std::string> stage_of_round{{"Round of 32", "round_of_32"},
                                                          {"Round of 16", "round_of_16"},
                                                          {"Quarter-final", "quarter"},
                                                          {"Semi-final", "semi"},
                                                          {"Match for third place", "third_place"},
                                                          {"Final", "final"}};
  const json document = json::parse(test::read_fixture(FINAL_DOCUMENT));
  std::map<std::string, std::vector<KnockoutMatch>> expected;
  for (const json& entry : document["matches"]) {
    if (entry.contains("group")) continue;
    expected[stage_of_round.at(entry["round"])].push_back(
        {utc_kickoff(entry["date"], entry["time"]), entry["num"], code_of(entry["team1"]),
         code_of(entry["team2"]), entry["score"]["ft"][0], entry["score"]["ft"][1]});
  }
  // Kickoff order, then match number, is the order each bracket round is expected to list.
  for (auto& [stage, matches] : expected) std::ranges::sort(matches);

  test::TestStore store;
  test::import_openfootball_fixture(store.state(), FINAL_DOCUMENT);
  auto bracket = build_bracket(store.state());
  ASSERT_TRUE(bracket.has_value());

  const std::vector<std::pair<std::string, std::string>> rounds{
      {"round_of_32", "32 强"}, {"round_of_16", "16 强"},  {"quarter", "1/4 决赛"},
      {"semi", "半决赛"},       {"third_place", "季军赛"}, {"final", "决赛"}};
  // Rounds must appear in exactly this order, with these labels and no others.
  ASSERT_EQ(bracket->size(), rounds.size());
  for (std::size_t i = 0; i < rounds.size(); ++i) {
    const BracketRound& round = (*bracket)[i];
    EXPECT_EQ(round.stage, rounds[i].first);
    EXPECT_EQ(round.stage_label, rounds[i].second);
    std::vector<KnockoutMatch> actual;
    for (const Match& m : round.matches) {
      EXPECT_EQ(m.status, MatchStatus::Finished) << m.id;
      // A missing score becomes -1, which no expected goal count equals, so it shows up as a
      // mismatch.
      actual.push_back({m.utc_kickoff, m.id, m.home, m.away, m.home_score.value_or(-1),
                        m.away_score.value_or(-1)});
    }
    EXPECT_EQ(actual, expected[rounds[i].first]) << round.stage;
  }
  // The round of 32 holds 16 matches and the final holds one.
  EXPECT_EQ((*bracket)[0].matches.size(), 16u);
  EXPECT_EQ(bracket->back().matches.size(), 1u);
}

}  // namespace
}  // namespace kd
