/*
 * Turns three outcome weights into whole percentages that add to 100 by the largest-remainder
 * rule. It also rounds ratings for display, both through one saturating conversion from double.
 */
#include "services/analysis/outcome_percentages.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

namespace kd {

namespace {

// NaN becomes 0. 2^63 itself does not fit in int64, so values from it upward clamp to the maximum,
// while -2^63 fits, so only values below it clamp to the minimum.
std::int64_t saturating_i64(double value) {
  if (std::isnan(value)) return 0;
  constexpr double limit = 9223372036854775808.0;  // 2^63
  if (value >= limit) return std::numeric_limits<std::int64_t>::max();
  if (value < -limit) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

}  // namespace

OutcomePercentages to_whole_percentages(double home, double draw, double away) {
  const double total = (home + draw) + away;
  std::array<double, 3> shares{};
  // A NaN total also fails this test and so gives equal thirds: floors of 33 each leave a
  // remainder of 1, which goes to home.
  if (total > 0.0) {
    shares = {home / total * 100.0, draw / total * 100.0, away / total * 100.0};
  } else {
    shares.fill(100.0 / 3.0);
  }
  std::array<std::int64_t, 3> whole{};
  std::array<double, 3> fraction{};
  // Unsigned sums wrap instead of overflowing when a share saturates.
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < 3; ++i) {
    const double floor = std::floor(shares[i]);
    whole[i] = saturating_i64(floor);
    fraction[i] = shares[i] - floor;
    sum += static_cast<std::uint64_t>(whole[i]);
  }
  const auto remainder = static_cast<std::int64_t>(100 - sum);
  // Largest fraction first; ties keep home, draw, away.
  std::array<std::size_t, 3> order{0, 1, 2};
  // Three compare-and-swap steps sort the three indices by falling fraction. The strict > leaves
  // tied indices in home, draw, away order.
  auto settle = [&](std::size_t i) {
    if (fraction[order[i + 1]] > fraction[order[i]]) std::swap(order[i], order[i + 1]);
  };
  settle(0);
  settle(1);
  settle(0);
  // Example shares 45.6, 26.7 and 27.7 floor to 45, 26 and 27, a sum of 98. The remainder of 2
  // goes to draw and then away, giving 45, 27 and 28. The min caps the remainder at 3, and a
  // negative one adds nothing.
  for (std::int64_t k = 0; k < std::min<std::int64_t>(remainder, 3); ++k) {
    auto& part = whole[order[k]];
    part = static_cast<std::int64_t>(static_cast<std::uint64_t>(part) + 1);
  }
  return {whole[0], whole[1], whole[2]};
}

OutcomePercentages to_whole_percentages(const OutcomeProbabilities& probabilities) {
  return to_whole_percentages(probabilities.home, probabilities.draw, probabilities.away);
}

OutcomePercentages outcome_percentages(double home_rating, double away_rating) {
  return to_whole_percentages(compute_outcome_probabilities(home_rating, away_rating));
}

std::int64_t shown_rating(double rating) { return saturating_i64(std::round(rating)); }

}  // namespace kd
