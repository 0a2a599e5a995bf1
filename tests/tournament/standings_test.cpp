/*
 * Checks group tables tallied from finished results, their row order, the knockout bracket grouped
 * by stage, and the JSON output of each. tally_standings, compare_standing_rows and
 * collect_bracket take vectors directly. build_standings and build_bracket read the same data from
 * a temporary store and fail once it is poisoned. The helpers build teams whose names equal their
 * code, and expected rows whose goal difference and points are derived from the counts.
 */
#include "services/tournament/standings.h"

#include <gtest/gtest.h>

#include "services/tournament/bracket.h"
#include "services/tournament/match_store.h"
#include "services/tournament/team_store.h"
#include "support/match_builders.h"
#include "support/test_store.h"

namespace kd {
namespace {

using test::make_match;
using test::with_result;

Team team(std::string code, std::string group) {
  return Team{.code = code, .name_zh = code, .name_en = code, .group = std::move(group)};
}

// gd and points are computed as gf - ga and win * WIN_POINTS + draw * DRAW_POINTS, so expected
// rows follow the scoring constants.
Standing row(std::string code, std::int64_t played, std::int64_t win, std::int64_t draw,
             std::int64_t loss, std::int64_t gf, std::int64_t ga) {
  return Standing{.team_code = std::move(code),
                  .played = played,
                  .win = win,
                  .draw = draw,
                  .loss = loss,
                  .gf = gf,
                  .ga = ga,
                  .gd = gf - ga,
                  .points = win * WIN_POINTS + draw * DRAW_POINTS};
}

TEST(TallyStandings, CountsOnlyFinishedGroupResultsWithBothScores) {
  // Only 1 and 2 count: 3 is Live, 4 lacks the away score, and 5 has no group. USA, which also has
  // no group, gets no table. CZE and KOR, level on one point and no goals, fall back to code
  // order.
  const std::vector<Match> matches{
      with_result(make_match(1, "2026-06-11T19:00:00Z", "MEX", "RSA", "A"), 2, 1),
      with_result(make_match(2, "2026-06-12T19:00:00Z", "KOR", "CZE", "A"), 0, 0),
      with_result(make_match(3, "2026-06-13T19:00:00Z", "MEX", "KOR", "A"), 3, 3,
                  MatchStatus::Live),
      with_result(make_match(4, "2026-06-14T19:00:00Z", "MEX", "CZE", "A"), 1, std::nullopt),
      with_result(make_match(5, "2026-07-01T19:00:00Z", "MEX", "CZE", ""), 4, 0),
  };
  auto standings = tally_standings(
      {team("MEX", "A"), team("RSA", "A"), team("KOR", "A"), team("CZE", "A"), team("USA", "")},
      matches);
  ASSERT_EQ(standings.size(), 1u);
  EXPECT_EQ(standings[0].group, "A");
  EXPECT_EQ(standings[0].rows,
            (std::vector<Standing>{row("MEX", 1, 1, 0, 0, 2, 1), row("CZE", 1, 0, 1, 0, 0, 0),
                                   row("KOR", 1, 0, 1, 0, 0, 0), row("RSA", 1, 0, 0, 1, 1, 2)}));
}

TEST(TallyStandings, TeamsWithoutResultsListInCodeOrder) {
  auto standings = tally_standings({team("USA", "D"), team("AUS", "D"), team("PAR", "D")}, {});
  ASSERT_EQ(standings.size(), 1u);
  EXPECT_EQ(standings[0].rows,
            (std::vector<Standing>{row("AUS", 0, 0, 0, 0, 0, 0), row("PAR", 0, 0, 0, 0, 0, 0),
                                   row("USA", 0, 0, 0, 0, 0, 0)}));
  EXPECT_TRUE(tally_standings({}, {}).empty());
}

TEST(CompareStandingRows, PointsThenGoalDifferenceThenGoalsThenCode) {
  struct Case {
    Standing first;
    Standing second;
  };
  // Earlier keys are equal in each pair, so each case isolates one tie-breaker. In the last case
  // only the codes differ, and ARG sorts first.
  const Case cases[] = {
      {row("BRA", 2, 1, 0, 1, 1, 5), row("ARG", 2, 0, 2, 0, 9, 9)},  // 3 points before 2
      {row("BRA", 2, 1, 0, 1, 4, 2), row("ARG", 2, 1, 0, 1, 6, 5)},  // gd 2 before 1
      {row("BRA", 2, 1, 0, 1, 4, 2), row("ARG", 2, 1, 0, 1, 3, 1)},  // gf 4 before 3
      {row("ARG", 2, 1, 0, 1, 3, 1), row("BRA", 2, 1, 0, 1, 3, 1)},  // all level: code
  };
  // Each pair is checked both ways, so the comparator must be strict: true for the first row
  // before the second, false in reverse.
  for (const auto& c : cases) {
    EXPECT_TRUE(compare_standing_rows(c.first, c.second)) << c.first.team_code;
    EXPECT_FALSE(compare_standing_rows(c.second, c.first)) << c.first.team_code;
  }
}

TEST(TallyStandings, RowsFollowTheGroupTheMatchNamesAndGroupsSortByBytes) {
  // A result places its teams in the group the match names, not in their registered group. BRA
  // plays in C and a and keeps a zero row in its own group B. ZZZ gets a row without being a known
  // team.
  const std::vector<Match> matches{
      with_result(make_match(1, "2026-06-11T19:00:00Z", "BRA", "ZZZ", "C"), 1, 0),
      with_result(make_match(2, "2026-06-11T20:00:00Z", "ARG", "BRA", "a"), 1, 2),
  };
  auto standings = tally_standings({team("BRA", "B"), team("ARG", "L")}, matches);
  std::vector<std::string> groups;
  for (const auto& table : standings) groups.push_back(table.group);
  // Groups sort by byte value, so lower-case 'a' follows 'L'.
  EXPECT_EQ(groups, (std::vector<std::string>{"B", "C", "L", "a"}));
  EXPECT_EQ(standings[0].rows, (std::vector<Standing>{row("BRA", 0, 0, 0, 0, 0, 0)}));
  EXPECT_EQ(standings[1].rows,
            (std::vector<Standing>{row("BRA", 1, 1, 0, 0, 1, 0), row("ZZZ", 1, 0, 0, 1, 0, 1)}));
  EXPECT_EQ(standings[3].rows,
            (std::vector<Standing>{row("BRA", 1, 1, 0, 0, 2, 1), row("ARG", 1, 0, 0, 1, 1, 2)}));
}

TEST(CollectBracket, KeepsKnockoutStagesThatHaveMatchesInBracketOrder) {
  // Stage names match exactly, so 91, with an upper-case stage, joins no round, and group match 1
  // is left out. Rounds come in bracket order, round of 16 before final, though the final is
  // listed first.
  const std::vector<Match> matches{
      make_match(1, "2026-06-11T19:00:00Z"),
      make_match(104, "2026-07-19T19:00:00Z", "", "", "", "final"),
      make_match(89, "2026-07-04T19:00:00Z", "", "", "", "round_of_16"),
      make_match(90, "2026-07-04T23:00:00Z", "", "", "", "round_of_16"),
      make_match(91, "2026-07-05T19:00:00Z", "", "", "", "ROUND_OF_16"),
  };
  auto rounds = collect_bracket(matches);
  ASSERT_EQ(rounds.size(), 2u);
  EXPECT_EQ(rounds[0].stage, "round_of_16");
  EXPECT_EQ(rounds[0].stage_label, "16 强");
  EXPECT_EQ(test::ids_of(rounds[0].matches), (std::vector<std::int64_t>{89, 90}));
  EXPECT_EQ(rounds[1].stage, "final");
  EXPECT_EQ(rounds[1].stage_label, "决赛");
  EXPECT_TRUE(collect_bracket({matches[0]}).empty());

  auto written = write_bracket(rounds);
  // Pins the key order of a written round and that each match object starts with its id.
  EXPECT_TRUE(written[1].dump().starts_with(
      R"({"stage":"final","stageLabel":"决赛","matches":[{"id":104,)"))
      << written[1].dump();
}

TEST(BuildStandings, ReadsTheStoredTeamsAndMatches) {
  test::TestStore store;
  ASSERT_TRUE(upsert_teams(store.state(), {team("MEX", "A"), team("RSA", "A")}).has_value());
  // The stored match uses the builder's default teams. Its 0-2 result makes the away side, RSA,
  // the winner.
  ASSERT_TRUE(
      upsert_matches(store.state(), {with_result(make_match(1, "2026-06-11T19:00:00Z"), 0, 2)})
          .has_value());
  auto standings = build_standings(store.state());
  ASSERT_TRUE(standings.has_value());
  EXPECT_EQ(
      write_group_standings(*standings).dump(),
      R"([{"group":"A","rows":[)"
      R"({"teamCode":"RSA","played":1,"win":1,"draw":0,"loss":0,"gf":2,"ga":0,"gd":2,"points":3},)"
      R"({"teamCode":"MEX","played":1,"win":0,"draw":0,"loss":1,"gf":0,"ga":2,"gd":-2,"points":0}]}])");

  // Scores older data stored that no match can have count as none and cannot overflow the sums.
  {
    // Writes the largest int64 into both score columns directly. The braces end db's scope, so the
    // connection is free for the next read.
    auto db = store.state().lock_db();
    ASSERT_TRUE(db);
    ASSERT_TRUE((*db)->execute(
        "UPDATE matches SET home_score = 9223372036854775807, away_score = 9223372036854775807"));
  }
  // Both rows now show nothing played, so those scores count as absent. With equal rows, MEX
  // precedes RSA by code.
  standings = build_standings(store.state());
  ASSERT_TRUE(standings.has_value());
  EXPECT_EQ(
      write_group_standings(*standings).dump(),
      R"([{"group":"A","rows":[)"
      R"({"teamCode":"MEX","played":0,"win":0,"draw":0,"loss":0,"gf":0,"ga":0,"gd":0,"points":0},)"
      R"({"teamCode":"RSA","played":0,"win":0,"draw":0,"loss":0,"gf":0,"ga":0,"gd":0,"points":0}]}])");

  // After poison, both builders report failure instead of returning a table.
  store.state().poison();
  EXPECT_FALSE(build_standings(store.state()).has_value());
  EXPECT_FALSE(build_bracket(store.state()).has_value());
}

}  // namespace
}  // namespace kd
