#pragma once

#include <array>
#include <string_view>

namespace kd {

struct SeedRating {
  std::string_view code;
  double seed;
};

// Pre-tournament strength of every team of the team table, in the table's order.
extern const std::array<SeedRating, 84> ELO_SEED_RATINGS;

// Rating of a team the seed table does not know, such as a raw feed name.
inline constexpr double DEFAULT_ELO_RATING = 1500.0;

// The seed of the normalised code, else the default rating.
double lookup_seed_rating(std::string_view code);
// The same for a code already normalised.
double seed_of_normalized_code(std::string_view code);

}  // namespace kd
