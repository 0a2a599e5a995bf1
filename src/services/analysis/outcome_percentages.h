#pragma once

#include <cstdint>

#include "services/analysis/rating_model.h"

namespace kd {

// Whole percentages that add up to exactly 100.
struct OutcomePercentages {
  std::int64_t home = 0;
  std::int64_t draw = 0;
  std::int64_t away = 0;

  bool operator==(const OutcomePercentages&) const = default;
};

// Floors of the shares, the missing points going to the largest fractions (ties: home, draw,
// away). A total of zero or less, or not a number, gives equal thirds.
OutcomePercentages to_whole_percentages(double home, double draw, double away);
OutcomePercentages to_whole_percentages(const OutcomeProbabilities& probabilities);

// The win, draw and loss percentages of two ratings.
OutcomePercentages outcome_percentages(double home_rating, double away_rating);

// A rating as the user sees it: rounded half away from zero, saturating, 0 for not a number.
std::int64_t shown_rating(double rating);

}  // namespace kd
