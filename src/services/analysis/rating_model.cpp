/*
 * Holds the Elo model. Counted matches are finished ones with both scores, replayed in kick-off
 * text order. Each result moves a rating by the K factor scaled by goal difference, times actual
 * minus expected score. Ratings are keyed by normalized team code, and a team not yet rated starts
 * from its seed. replay_elo_ratings passes replay_counted_matches a callback that does nothing,
 * keeping only the final map.
 */
#include "services/analysis/rating_model.h"

#include <algorithm>
#include <cmath>

#include "services/analysis/seed_ratings.h"
#include "services/tournament/team_table.h"

namespace kd {

// stable_sort keeps list order among equal kick-off texts, so the replay order stays fixed.
void sort_by_kickoff_text(std::vector<const Match*>& matches) {
  // Texts, not instants: kick-offs in different layouts sort by their characters.
  auto earlier = [](const Match* a, const Match* b) { return a->utc_kickoff < b->utc_kickoff; };
  // The store hands matches out in this order already.
  if (std::is_sorted(matches.begin(), matches.end(), earlier)) return;
  std::stable_sort(matches.begin(), matches.end(), earlier);
}

bool is_counted_match(const Match& match) {
  return match.status == MatchStatus::Finished && match.home_score && match.away_score;
}

std::vector<const Match*> counted_matches_in_kickoff_order(const std::vector<Match>& matches) {
  std::vector<const Match*> counted;
  counted.reserve(matches.size());
  for (const auto& match : matches) {
    if (is_counted_match(match)) counted.push_back(&match);
  }
  sort_by_kickoff_text(counted);
  return counted;
}

// The magnitude is taken as unsigned, so even the most negative int64 is handled. A difference of
// 0 or 1 gives 1.0, 2 gives 1.5, 3 gives (3+11)*0.125 = 1.75 and 5 gives 2.0.
double goal_difference_factor(std::int64_t goal_difference) {
  const std::uint64_t n = goal_difference < 0 ? 0 - static_cast<std::uint64_t>(goal_difference)
                                              : static_cast<std::uint64_t>(goal_difference);
  if (n <= 1) return 1.0;
  if (n == 2) return 1.5;
  return (static_cast<double>(n) + 11.0) * 0.125;
}

double expected_home_score(double home_rating, double away_rating) {
  const double exponent = (home_rating - away_rating + HOME_ADVANTAGE) / -ELO_SCALE;
  return 1.0 / (std::pow(10.0, exponent) + 1.0);
}

OutcomeProbabilities compute_outcome_probabilities(double home_rating, double away_rating) {
  const double home_expected = expected_home_score(home_rating, away_rating);
  const double away_expected = 1.0 - home_expected;
  // Capping the draw at twice the smaller expected score means that removing half of it from each
  // side leaves neither below zero. The max calls below guard rounding.
  const double draw_limit = 2.0 * std::min(home_expected, away_expected);
  // Largest between equal sides, falling to nothing as either side becomes a certainty.
  const double raw_draw = (1.0 - std::abs(2.0 * home_expected - 1.0)) * DRAW_FACTOR;
  double draw = raw_draw;
  if (draw < 0.0) draw = 0.0;
  if (draw > draw_limit) draw = draw_limit;
  return {std::max(home_expected - draw / 2.0, 0.0), draw,
          std::max(away_expected - draw / 2.0, 0.0)};
}

double lookup_rating(const RatingMap& ratings, std::string_view code) {
  // Reads only: an unrated team gets lookup_seed_rating of the code as given, and nothing is
  // inserted.
  auto found = ratings.find(normalize_team_code(code));
  return found != ratings.end() ? found->second : lookup_seed_rating(code);
}

RatingMap replay_elo_ratings(const std::vector<Match>& matches) {
  return replay_counted_matches(matches, [](const Match&, double, double) {});
}

namespace detail {

// The first use of a code inserts its seed, so the caller can update the entry in place.
double& rating_entry(RatingMap& ratings, std::string_view code) {
  std::string key = normalize_team_code(code);
  auto found = ratings.find(key);
  if (found != ratings.end()) return found->second;
  const double seed = seed_of_normalized_code(key);
  return ratings.emplace(std::move(key), seed).first->second;
}

double rating_change(double home_rating, double away_rating, std::int64_t home_goals,
                     std::int64_t away_goals) {
  const double expected = expected_home_score(home_rating, away_rating);
  // Example: with expected 0.6 and a 3-0 home win, actual is 1 and the factor is 1.75, so the
  // change is 1.75*ELO_K_FACTOR*0.4 = 0.7*ELO_K_FACTOR.
  const double actual = home_goals > away_goals ? 1.0 : home_goals == away_goals ? 0.5 : 0.0;
  // Wraps rather than overflowing on absurd stored scores.
  const std::int64_t difference = static_cast<std::int64_t>(static_cast<std::uint64_t>(home_goals) -
                                                            static_cast<std::uint64_t>(away_goals));
  return (goal_difference_factor(difference) * ELO_K_FACTOR) * (actual - expected);
}

}  // namespace detail

}  // namespace kd
