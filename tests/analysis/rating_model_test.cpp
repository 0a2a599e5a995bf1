/*
 * Tests the rating model piece by piece: the seed table and code normalisation, the
 * goal-difference factor, and the win expectancy with its draw split. It also covers the rounding
 * of shares into whole percentages and of ratings for display. Finally it tests the replay, which
 * walks counted matches in kick-off order and updates both sides. Worked pairs give exact numbers,
 * so a change to any constant shows up.
 */
#include "services/analysis/rating_model.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "services/analysis/outcome_percentages.h"
#include "services/analysis/seed_ratings.h"
#include "services/tournament/team_table.h"
#include "support/match_builders.h"

namespace kd {
namespace {

using test::finished_match;
using test::scheduled_match;

TEST(SeedRatings, FollowTheTeamTableWithTheDefaultForUnknownCodes) {
  // The seed table must list the same codes, in the same rows, as the team table.
  ASSERT_EQ(ELO_SEED_RATINGS.size(), TEAM_TABLE.size());
  for (std::size_t i = 0; i < TEAM_TABLE.size(); ++i) {
    EXPECT_EQ(ELO_SEED_RATINGS[i].code, TEAM_TABLE[i].code) << "row " << i + 1;
  }
  EXPECT_EQ(lookup_seed_rating("ARG"), 2105);
  EXPECT_EQ(lookup_seed_rating("BHR"), 1505);
  EXPECT_EQ(lookup_seed_rating("USA"), 1835);
  EXPECT_EQ(lookup_seed_rating("NZL"), 1600);
  // One team however its code is cased or padded; only ASCII letters change case.
  EXPECT_EQ(lookup_seed_rating(" arg\u3000"), 2105);
  EXPECT_EQ(lookup_seed_rating("Arg"), 2105);
  // Trimming removes the spaces, but only ASCII letters are upper-cased. The ç stays as it is, so
  // the code matches no row and gets the default.
  EXPECT_EQ(normalize_team_code(" Curaçao "), "CURAçAO");
  EXPECT_EQ(lookup_seed_rating("Curaçao"), DEFAULT_ELO_RATING);
  EXPECT_EQ(lookup_seed_rating("Atlantis"), 1500);
  EXPECT_EQ(lookup_seed_rating(""), 1500);
}

TEST(RatingModel, GoalDifferenceFactors) {
  // A margin of up to one gives 1, two gives 1.5, and from three on the factor is (margin + 11) /
  // 8, so 3 → 1.75 and 7 → 2.25. The sign never matters.
  const std::pair<std::int64_t, double> cases[] = {
      {0, 1.0},  {1, 1.0},   {-1, 1.0}, {2, 1.5},  {-2, 1.5},
      {3, 1.75}, {4, 1.875}, {5, 2.0},  {-5, 2.0}, {7, 2.25},
  };
  for (auto [difference, factor] : cases) {
    EXPECT_EQ(goal_difference_factor(difference), factor) << difference;
  }
}

TEST(RatingModel, ProbabilitiesAndPercentagesOfTheWorkedPairs) {
  // 1800 against 1750 gives E = 1 / (1 + 10^(−50/400)) ≈ 0.5715. The draw share 0.3 × (1 − |2E −
  // 1|) ≈ 0.2571 is taken half from each side, so home ≈ 0.5715 − 0.1286.
  const auto close = compute_outcome_probabilities(1800, 1750);
  EXPECT_NEAR(expected_home_score(1800, 1750), 0.571463, 1e-6);
  EXPECT_NEAR(close.home, 0.442902, 1e-6);
  EXPECT_NEAR(close.draw, 0.257122, 1e-6);
  EXPECT_NEAR(close.away, 0.299976, 1e-6);
  // Floors of 44, 25 and 29 leave two points, which go to the two largest fractions: away's 0.998
  // and draw's 0.71.
  EXPECT_EQ(to_whole_percentages(close), (OutcomePercentages{44, 26, 30}));

  const auto equal = compute_outcome_probabilities(1800, 1800);
  // Equal ratings give E = 0.5, the full 0.3 draw share, and 0.35 to each side.
  EXPECT_DOUBLE_EQ(equal.home, 0.35);
  EXPECT_DOUBLE_EQ(equal.draw, 0.30);
  EXPECT_DOUBLE_EQ(equal.away, 0.35);
  EXPECT_EQ(outcome_percentages(1800, 1800), (OutcomePercentages{35, 30, 35}));

  // Floors 93, 3, 3: the missing point goes to the largest fraction, away's.
  EXPECT_EQ(outcome_percentages(lookup_seed_rating("ARG"), lookup_seed_rating("NZL")),
            (OutcomePercentages{93, 3, 4}));
}

TEST(RatingModel, WholePercentagesOfDegenerateShares) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const OutcomePercentages thirds{34, 33, 33};
  // Shares that are all zero, include a negative, or include NaN all give 34, 33, 33.
  EXPECT_EQ(to_whole_percentages(0, 0, 0), thirds);
  EXPECT_EQ(to_whole_percentages(-1, -2, 0.5), thirds);
  EXPECT_EQ(to_whole_percentages(nan, 0.3, 0.3), thirds);
  // Ties of fractions go home, draw, away.
  EXPECT_EQ(to_whole_percentages(1, 1, 1), thirds);
  // A single non-zero share takes all 100 points.
  EXPECT_EQ(to_whole_percentages(0, 1, 0), (OutcomePercentages{0, 100, 0}));
}

TEST(RatingModel, PercentagesAlwaysAddUpToOneHundred) {
  // Sweeps a grid of rating pairs from 1000 to 2600 with steps that do not line up, so many
  // fraction patterns are covered.
  for (double home = 1000; home <= 2600; home += 37.5) {
    for (double away = 1000; away <= 2600; away += 41.25) {
      const OutcomePercentages p = outcome_percentages(home, away);
      ASSERT_EQ(p.home + p.draw + p.away, 100) << home << " v " << away;
      ASSERT_GE(p.home, 0);
      ASSERT_GE(p.draw, 0);
      ASSERT_GE(p.away, 0);
    }
  }
}

TEST(RatingModel, ShownRatingsRoundHalfAwayFromZero) {
  EXPECT_EQ(shown_rating(1838.5), 1839);
  EXPECT_EQ(shown_rating(1838.4999), 1838);
  EXPECT_EQ(shown_rating(-2.5), -3);
  // NaN shows as 0, and values beyond the int64 range clamp to its limits.
  EXPECT_EQ(shown_rating(std::numeric_limits<double>::quiet_NaN()), 0);
  EXPECT_EQ(shown_rating(1e300), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(shown_rating(-1e300), std::numeric_limits<std::int64_t>::min());
}

TEST(RatingModel, ReplayStepsOfTheWorkedMatches) {
  // MEX 1800 at home to CAN 1750, 2–0.
  auto win = replay_elo_ratings({finished_match(1, "2026-06-11T19:00:00Z", "MEX", "CAN", 2, 0)});
  // Worked: a two-goal margin has factor 1.5, so the change is 60 × 1.5 × (1 − 0.5715) ≈ 38.57,
  // added to MEX and taken from CAN.
  EXPECT_NEAR(win.at("MEX"), 1838.568319, 1e-6);
  EXPECT_NEAR(win.at("CAN"), 1711.431681, 1e-6);
  EXPECT_EQ(shown_rating(win.at("MEX")), 1839);
  EXPECT_EQ(shown_rating(win.at("CAN")), 1711);

  // USA 1835 at home to CAN 1750, 1–1: the weaker side gains.
  auto draw = replay_elo_ratings({finished_match(1, "2026-06-11T19:00:00Z", "USA", "CAN", 1, 1)});
  // E for USA is about 0.620, so a draw (worth 0.5) costs it 60 × (0.5 − 0.620) ≈ −7.20.
  EXPECT_NEAR(draw.at("USA"), 1827.803518, 1e-6);
  EXPECT_NEAR(draw.at("CAN"), 1757.196482, 1e-6);

  // A draw between equal sides changes nothing.
  auto level = replay_elo_ratings({finished_match(1, "2026-06-11T19:00:00Z", "MEX", "TUR", 0, 0)});
  EXPECT_EQ(level.at("MEX"), 1800);
  EXPECT_EQ(level.at("TUR"), 1800);
}

TEST(RatingModel, OnlyCountedMatchesMoveRatings) {
  Match live = finished_match(1, "2026-06-11T19:00:00Z", "MEX", "CAN", 3, 0);
  live.status = MatchStatus::Live;
  Match half_scored = finished_match(2, "2026-06-12T19:00:00Z", "MEX", "CAN", 3, 0);
  half_scored.away_score.reset();
  const auto ratings = replay_elo_ratings(
      {live, half_scored, scheduled_match(3, "2026-06-13T19:00:00Z", "MEX", "CAN")});
  EXPECT_TRUE(ratings.empty());
  // A team that has played nothing keeps its seed.
  EXPECT_EQ(lookup_rating(ratings, "MEX"), 1800);
  EXPECT_EQ(lookup_rating(ratings, "Atlantis"), 1500);
}

TEST(RatingModel, CodesDifferingInCaseOrSpacesAreOneTeam) {
  const auto ratings = replay_elo_ratings({
      finished_match(1, "2026-06-11T19:00:00Z", "mex", "Atlantis", 1, 0),
      finished_match(2, "2026-06-12T19:00:00Z", " MEX ", "atlantis", 1, 0),
  });
  // Differently cased and padded texts share one normalised upper-case key per team.
  EXPECT_EQ(ratings.size(), 2u);
  EXPECT_GT(lookup_rating(ratings, "Mex"), 1800);
  // A raw name enters at the default rating on its first counted match.
  EXPECT_LT(lookup_rating(ratings, "ATLANTIS"), 1500);
  EXPECT_EQ(ratings.count("ATLANTIS"), 1u);
}

// The ratings of MEX after beating CAN and then losing to USA differ from the other order, so
// the final value tells which order the replay took.
double mex_after(const std::vector<Match>& matches) {
  return replay_elo_ratings(matches).at("MEX");
}

TEST(RatingModel, ReplayOrderIsKickoffTextThenListOrder) {
  const double win_first = mex_after({
      finished_match(1, "2026-06-11T19:00:00Z", "MEX", "CAN", 3, 0),
      finished_match(2, "2026-06-12T19:00:00Z", "MEX", "USA", 0, 2),
  });
  const double loss_first = mex_after({
      finished_match(2, "2026-06-12T19:00:00Z", "MEX", "USA", 0, 2),
      finished_match(1, "2026-06-13T19:00:00Z", "MEX", "CAN", 3, 0),
  });
  // The two orders must give different results, or the checks below could not tell them apart.
  ASSERT_NE(win_first, loss_first);

  // Listed out of order: the kick-off texts decide.
  EXPECT_EQ(mex_after({
                finished_match(2, "2026-06-12T19:00:00Z", "MEX", "USA", 0, 2),
                finished_match(1, "2026-06-11T19:00:00Z", "MEX", "CAN", 3, 0),
            }),
            win_first);
  // Equal texts keep the list's order.
  EXPECT_EQ(mex_after({
                finished_match(1, "2026-06-11T19:00:00Z", "MEX", "CAN", 3, 0),
                finished_match(2, "2026-06-11T19:00:00Z", "MEX", "USA", 0, 2),
            }),
            win_first);
  // Texts, not instants: a space sorts before "T", so 20:00 comes first.
  EXPECT_EQ(mex_after({
                finished_match(2, "2026-06-11T19:00:00Z", "MEX", "USA", 0, 2),
                finished_match(1, "2026-06-11 20:00", "MEX", "CAN", 3, 0),
            }),
            win_first);
}

TEST(RatingModel, LopsidedResultsShareTheirFactorAndTakeTheSignFromTheResult) {
  const auto home_win = replay_elo_ratings({finished_match(1, "t", "MEX", "TUR", 5, 0)});
  const auto away_win = replay_elo_ratings({finished_match(1, "t", "MEX", "TUR", 0, 5)});
  // Equal seeds give E = 0.5 and a five-goal margin has factor 2, so a win moves MEX up 60 and a
  // loss moves it down 60.
  EXPECT_DOUBLE_EQ(home_win.at("MEX") - 1800, 1800 - away_win.at("MEX"));
  EXPECT_DOUBLE_EQ(home_win.at("MEX"), 1800 + 2.0 * 60 * 0.5);
}

TEST(RatingModel, ATeamOnBothSidesEndsWithTheAwaySidesValue) {
  // Both texts normalise to MEX, so the home update is written first and then overwritten by the
  // away update: 1845 is replaced by 1755.
  const auto ratings = replay_elo_ratings({finished_match(1, "t", "MEX", "mex", 2, 0)});
  // E = 0.5, W = 1, G = 1.5: Δ = 45, stored home first and then away.
  EXPECT_DOUBLE_EQ(ratings.at("MEX"), 1800 - 45);
}

}  // namespace
}  // namespace kd
