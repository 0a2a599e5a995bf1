#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "models/match.h"

namespace kd::test {

// A plain re-statement of the rating model, written apart from the code under test, for checking
// it on whole tournaments. Every match given must be finished with both scores and upper-case
// codes.
struct ReferenceReplay {
  std::map<std::string, double> ratings;
  std::int64_t judged = 0;
  std::int64_t favourites_right = 0;
};

ReferenceReplay reference_replay(std::vector<Match> matches);

// Home, draw and away whole percentages of two ratings.
std::array<std::int64_t, 3> reference_percentages(double home_rating, double away_rating);

struct ReferenceForm {
  std::string last_five;
  double played = 0;
  double points = 0;
  double goals_for_per_match = 0;
  double goals_against_per_match = 0;
};

ReferenceForm reference_form(std::vector<Match> matches, const std::string& code);

}  // namespace kd::test
