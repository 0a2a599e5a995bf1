#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "models/match.h"

namespace kd {

inline constexpr double ELO_SCALE = 400.0;
// The home side gets no advantage: most of the tournament is played on neutral ground.
inline constexpr double HOME_ADVANTAGE = 0.0;
inline constexpr double ELO_K_FACTOR = 60.0;
// Share of draws between two equally strong sides.
inline constexpr double DRAW_FACTOR = 0.3;

// Current ratings by normalised team code.
using RatingMap = std::unordered_map<std::string, double>;

struct OutcomeProbabilities {
  double home = 0;
  double draw = 0;
  double away = 0;
};

// Finished with both scores known: the only matches that move ratings and enter form.
bool is_counted_match(const Match& match);

// Stable: equal kick-off texts keep their order.
void sort_by_kickoff_text(std::vector<const Match*>& matches);

// The counted matches in replay order: kick-off text ascending byte by byte, equal texts in list
// order.
std::vector<const Match*> counted_matches_in_kickoff_order(const std::vector<Match>& matches);

double goal_difference_factor(std::int64_t goal_difference);

// Expected score of the home side, from 0 to 1.
double expected_home_score(double home_rating, double away_rating);

OutcomeProbabilities compute_outcome_probabilities(double home_rating, double away_rating);

// The rating of the code, its seed while it has played no counted match.
double lookup_rating(const RatingMap& ratings, std::string_view code);

// Replays the counted matches from the seeds. Before each match is applied, `before(match, home
// rating, away rating)` sees the ratings as they stood: judging a match with them uses no
// hindsight.
template <class BeforeMatch>
RatingMap replay_counted_matches(const std::vector<Match>& matches, BeforeMatch&& before);

// The ratings after every counted match of the list.
RatingMap replay_elo_ratings(const std::vector<Match>& matches);

namespace detail {
// A side's entry, created with its seed on the side's first counted match.
double& rating_entry(RatingMap& ratings, std::string_view code);
// Rating points the home side gains (the away side loses the same).
double rating_change(double home_rating, double away_rating, std::int64_t home_goals,
                     std::int64_t away_goals);
}  // namespace detail

template <class BeforeMatch>
RatingMap replay_counted_matches(const std::vector<Match>& matches, BeforeMatch&& before) {
  RatingMap ratings;
  for (const Match* match : counted_matches_in_kickoff_order(matches)) {
    double& home_entry = detail::rating_entry(ratings, match->home);
    double& away_entry = detail::rating_entry(ratings, match->away);
    const double home = home_entry;
    const double away = away_entry;
    before(*match, home, away);
    const double change = detail::rating_change(home, away, *match->home_score, *match->away_score);
    // Home first, then away: a team listed on both sides ends with the away side's value.
    home_entry = home + change;
    away_entry = away - change;
  }
  return ratings;
}

}  // namespace kd
