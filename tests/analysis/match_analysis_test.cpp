/*
 * Unit tests for the team-form summary and for analyze_match on small hand-built match lists. The
 * form tests pin how a team code is matched (case ignored, spaces kept), which matches count, and
 * the oldest-first string of the last five results. The analysis tests pin the JSON shape, the
 * one-decimal averages and the use of ratings that include the analysed match. They also pin the
 * default rating and raw name used for unknown teams, and the not-found error.
 */
#include "services/analysis/match_analysis.h"

#include <gtest/gtest.h>

#include "services/analysis/team_form.h"
#include "support/match_builders.h"

namespace kd {
namespace {

using test::finished_match;
using test::scheduled_match;

TEST(TeamForm, LastFiveOldestFirstOverAllCountedMatches) {
  // Seven results listed out of order: W D L W W L D by kick-off.
  const std::vector<Match> matches = {
      finished_match(7, "2026-06-07T19:00:00Z", "RSA", "MEX", 1, 1),
      finished_match(1, "2026-06-01T19:00:00Z", "MEX", "CAN", 2, 1),
      finished_match(2, "2026-06-02T19:00:00Z", "CAN", "MEX", 0, 0),
      finished_match(3, "2026-06-03T19:00:00Z", "MEX", "USA", 0, 3),
      finished_match(4, "2026-06-04T19:00:00Z", "USA", "mex", 1, 4),
      finished_match(5, "2026-06-05T19:00:00Z", "MEX", "RSA", 1, 0),
      finished_match(6, "2026-06-06T19:00:00Z", "MEX", "CAN", 0, 1),
      scheduled_match(8, "2026-06-08T19:00:00Z", "MEX", "USA"),
  };
  // Queried as "Mex", the summary still picks up both "MEX" and "mex", and the scheduled match 8
  // adds nothing.
  const TeamForm form = summarize_team_form(matches, "Mex");
  // Seven results leave the last five, matches 3 to 7 by kick-off, written oldest first.
  EXPECT_EQ(form.form, "负胜胜负平");
  EXPECT_EQ(form.played, 7);
  EXPECT_EQ(form.points, 3 + 1 + 0 + 3 + 3 + 0 + 1);
  EXPECT_EQ(form.goals_for, 2 + 0 + 0 + 4 + 1 + 0 + 1);
  EXPECT_EQ(form.goals_against, 1 + 0 + 3 + 1 + 0 + 1 + 1);
}

TEST(TeamForm, SurroundingWhiteSpaceSeparatesATeamInItsForm) {
  const std::vector<Match> matches = {
      finished_match(1, "2026-06-01T19:00:00Z", "MEX ", "CAN", 2, 1),
      finished_match(2, "2026-06-02T19:00:00Z", "MEX", "CAN", 0, 1),
  };
  // Plain "MEX" matches only the 0–1 defeat, because the padded "MEX " of the first match is not
  // trimmed.
  EXPECT_EQ(summarize_team_form(matches, "MEX").form, "负");
  // Case is ignored but the trailing space must agree, so only the 2–1 win is found.
  EXPECT_EQ(summarize_team_form(matches, "mex ").form, "胜");
  // A team with no matches has an empty form string.
  EXPECT_EQ(summarize_team_form(matches, "USA").form, "");
}

TEST(TeamForm, ATeamOnBothSidesCountsTheMatchAsHome) {
  // Home and away differ only in case, so both sides are the same team. The match counts once,
  // from the home side, as a 2–0 win.
  const TeamForm form = summarize_team_form({finished_match(1, "t", "MEX", "mex", 2, 0)}, "MEX");
  EXPECT_EQ(form.form, "胜");
  EXPECT_EQ(form.goals_for, 2);
  EXPECT_EQ(form.goals_against, 0);
}

TEST(MatchAnalysis, BeforeAnythingIsPlayed) {
  const auto analysis =
      analyze_match({scheduled_match(1, "2026-06-11T19:00:00Z", "MEX", "RSA")}, 1);
  ASSERT_TRUE(analysis) << analysis.error().debug();
  // With nothing finished, the seeds 1800 and 1670 are used unchanged, and zero averages are still
  // written as 0.0.
  EXPECT_EQ(
      write_match_analysis(*analysis).dump(),
      R"({"matchId":1,"home":"MEX","away":"RSA","homeElo":1800,"awayElo":1670,)"
      R"("homeWinProb":58,"drawProb":19,"awayWinProb":23,"homeForm":"","awayForm":"",)"
      R"("comparisons":[{"label":"已赛场次","home":0.0,"away":0.0},)"
      R"({"label":"积分","home":0.0,"away":0.0},{"label":"场均进球","home":0.0,"away":0.0},)"
      R"({"label":"场均失球","home":0.0,"away":0.0}],)"
      R"("note":"墨西哥 与 南非 的胜负概率基于 Elo 评分模型（赛前实力评分 墨西哥 1800 · 南非 1670，)"
      R"(每完赛一场按净胜球更新）的确定性测算，仅供赛事资讯参考，不构成任何投注、竞猜或决策建议。"})");
}

TEST(MatchAnalysis, AveragesToOneDecimalHalfAwayFromZero) {
  // MEX: 7 scored and 3 conceded in 3 matches; CAN: 1 scored and 3 conceded in 8.
  std::vector<Match> matches = {
      finished_match(1, "2026-06-01T19:00:00Z", "MEX", "USA", 3, 0),
      finished_match(2, "2026-06-02T19:00:00Z", "MEX", "USA", 2, 2),
      finished_match(3, "2026-06-03T19:00:00Z", "USA", "MEX", 1, 2),
  };
  // Kick-offs run from 2026-06-10 to 2026-06-17. CAN draws 1–1 first, loses 0–1 twice, then draws
  // 0–0 five times.
  for (int i = 0; i < 8; ++i) {
    matches.push_back(finished_match(10 + i, "2026-06-1" + std::to_string(i) + "T19:00:00Z", "CAN",
                                     "RSA", i == 0 ? 1 : 0, i < 3 ? 1 : 0));
  }
  matches.push_back(scheduled_match(99, "2026-07-01T19:00:00Z", "MEX", "CAN"));
  const auto analysis = analyze_match(matches, 99);
  ASSERT_TRUE(analysis);
  const auto& rows = analysis->comparisons;
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].label, "已赛场次");
  EXPECT_EQ(rows[0].home, 3.0);
  EXPECT_EQ(rows[0].away, 8.0);
  EXPECT_EQ(rows[1].label, "积分");
  EXPECT_EQ(rows[1].home, 7.0);
  EXPECT_EQ(rows[1].away, 6.0);  // a 1–1, two defeats, five goalless draws
  EXPECT_EQ(rows[2].label, "场均进球");
  // 7 / 3 = 2.33 gives 2.3, and CAN's 1 / 8 = 0.125 is 1.25 tenths, which gives 0.1.
  EXPECT_EQ(rows[2].home, 2.3);
  EXPECT_EQ(rows[2].away, 0.1);
  EXPECT_EQ(rows[3].label, "场均失球");
  EXPECT_EQ(rows[3].home, 1.0);
  // 3 / 8 = 0.375 is 3.75 tenths, which rounds to 0.4.
  EXPECT_EQ(rows[3].away, 0.4);
  EXPECT_EQ(analysis->home_form, "胜平胜");
  EXPECT_EQ(analysis->home_win_prob + analysis->draw_prob + analysis->away_win_prob, 100);
}

TEST(MatchAnalysis, ACountedMatchAnalysedAfterwardsIncludesItsOwnResult) {
  const auto analysis =
      analyze_match({finished_match(1, "2026-06-11T19:00:00Z", "MEX", "CAN", 2, 0)}, 1);
  ASSERT_TRUE(analysis);
  // The ratings already include the 2–0: MEX 1800 and CAN 1750 become 1838.57 and 1711.43, shown
  // rounded.
  EXPECT_EQ(analysis->home_elo, 1839);
  EXPECT_EQ(analysis->away_elo, 1711);
  EXPECT_EQ(analysis->home_form, "胜");
  EXPECT_EQ(analysis->away_form, "负");
  EXPECT_EQ(analysis->comparisons[2].home, 2.0);
  EXPECT_EQ(analysis->comparisons[2].away, 0.0);
}

TEST(MatchAnalysis, ARawNameRatesTheDefaultAndNamesItselfInTheNote) {
  // Atlantis has no seed and takes 1500. "mex" is looked up ignoring case, but the home and away
  // fields keep both texts exactly as given.
  const auto analysis = analyze_match({scheduled_match(5, "t", "Atlantis", "mex")}, 5);
  ASSERT_TRUE(analysis);
  EXPECT_EQ(analysis->home, "Atlantis");
  EXPECT_EQ(analysis->away, "mex");
  EXPECT_EQ(analysis->home_elo, 1500);
  EXPECT_EQ(analysis->away_elo, 1800);
  // The note uses the team-table name for a known code and the raw text for an unknown one.
  EXPECT_TRUE(analysis->note.starts_with("Atlantis 与 墨西哥 的胜负概率")) << analysis->note;
  EXPECT_NE(analysis->note.find("（赛前实力评分 Atlantis 1500 · 墨西哥 1800，"), std::string::npos);
}

TEST(MatchAnalysis, AnUnknownIdIsNotFound) {
  const auto analysis = analyze_match({scheduled_match(1, "t", "MEX", "RSA")}, 123);
  ASSERT_FALSE(analysis);
  EXPECT_EQ(analysis.error().code(), "NOT_FOUND");
  EXPECT_EQ(analysis.error().message(), "未找到: 比赛 123 不存在");
}

}  // namespace
}  // namespace kd
